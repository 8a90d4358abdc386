/*
 * Tests the debug menu's console groups through its public calls: how log contexts join groups,
 * how groups are stored and read back, and which messages raise a toast. Groups are read from the
 * stored setting when a menu is created, so the storage tests prepare or inspect the setting
 * around DevUI::Instance(), and destroy the live menu first when they need a fresh read. Changes
 * made through a toast popup reach the setting at once. The toast rules are checked straight on
 * IsToastable with hand-built messages, without drawing anything.
 */
#include "EngineTest.h"

#include "src/debug/CrashLogger.h"
#include "src/debug/CrashTest.h"
#include "src/debug/DevUI.h"
#include "src/debug/Popup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/StoredSettings.h"

#include <thread>

namespace {

using Engine::GameObject;
using PelkDebug::DevUI;

// Adds nothing to the base fixture but the suite's name. No menu is made in advance, so the first
// DevUI::Instance() in a test is what creates it, with whatever the settings hold at that moment.
class DevUITest : public Support::EngineTest {};

TEST_F(DevUITest, TheMenuIsMadeWhenMissingAndSurvivesSceneLoads) {
    DevUI* devUI = DevUI::Instance();
    ASSERT_NE(devUI, nullptr);
    EXPECT_EQ(DevUI::Instance(), devUI);
    EXPECT_EQ(devUI->GetGameObject()->Name(), "DevUI");
    // No scene is loaded here: belonging to the engine's DontDestroyOnLoad scene is taken as the
    // proof of survival.
    EXPECT_EQ(devUI->GetGameObject()->GetScene().Name(), "DontDestroyOnLoad");
    Engine::Object::DestroyImmediate(devUI->GetGameObject());
    DevUI* again = DevUI::Instance();
    ASSERT_NE(again, nullptr);
    // The new menu isn't compared with the old pointer, since a new object may get the freed
    // address; being active is what shows it works.
    EXPECT_TRUE(again->GetGameObject()->ActiveInHierarchy());
}

TEST_F(DevUITest, GroupContextsComeWithTheirMessagesFromAnyThread) {
    DevUI* devUI = DevUI::Instance();
    // Without a context argument, every call makes a new context object, even for a name already
    // known. So "PelkApp" ends up as one group with two contexts.
    GameObject* app = devUI->AddConsoleMessageGroup("PelkApp", 0);
    GameObject* appAgain = devUI->AddConsoleMessageGroup("PelkApp", 7);
    GameObject* biz = devUI->AddConsoleMessageGroup("PelkBiz", 1);
    EXPECT_EQ(app->Name(), "AutoGroupContext-PelkApp");
    EXPECT_EQ(app->GetTransform()->Parent(), devUI->GetTransform());
    EXPECT_NE(app, appAgain);
    // The second request joins the group: its order stays.
    EXPECT_EQ(devUI->FindConsoleMessageGroup("PelkApp")->Order(), 0);
    // Two built-in groups plus PelkApp and PelkBiz make 4; the repeated PelkApp request must not
    // add a fifth.
    EXPECT_EQ(devUI->ConsoleMessageGroups().size(), 4u) << "with the built-in groups";
    EXPECT_TRUE(devUI->FindConsoleMessageGroup("PelkApp")->IncludesContext(appAgain));
    EXPECT_FALSE(devUI->FindConsoleMessageGroup("PelkBiz")->IncludesContext(app));

    Engine::Log::Info("navigator up", app);
    std::thread worker([biz] { Engine::Log::Error("from a worker", biz); });
    // Joining before the next log call fixes the order of the three messages, which the checks by
    // position below rely on.
    worker.join();
    Engine::Log::Info("no context");
    Step();

    const auto& messages = devUI->ConsoleMessages();
    ASSERT_GE(messages.size(), 3u);
    // Counted from the end, so messages logged earlier don't shift the positions; the size check
    // above keeps end() - 3 inside the list.
    const auto last = messages.end() - 3;
    EXPECT_EQ(last[0].Message(), "navigator up");
    EXPECT_EQ(last[0].Context(), app);
    EXPECT_EQ(last[1].Message(), "from a worker");
    EXPECT_EQ(last[1].LogType, Engine::LogType::Error);
    EXPECT_EQ(last[1].Context(), biz);
    EXPECT_EQ(last[2].Context(), nullptr);
    // A context that has gone leaves its group.
    Engine::Object::DestroyImmediate(appAgain);
    EXPECT_FALSE(devUI->FindConsoleMessageGroup("PelkApp")->IncludesContext(appAgain));
    EXPECT_EQ(devUI->FindConsoleMessageGroup("PelkApp")->Contexts().size(), 1u);
}

TEST_F(DevUITest, TheGroupsAreStoredInTheirFormAndComeBackWithTheirLevels) {
    // The built-in orders are the two lowest 32-bit integers, which puts both groups below the
    // order 3 used here.
    const std::string builtIn = R"({"m_Name":"Ungrouped","m_ToastLevel":0,"m_Order":-2147483648},)"
                                R"({"m_Name":"DevUI","m_ToastLevel":0,"m_Order":-2147483647})";
    DevUI* devUI = DevUI::Instance();
    EXPECT_EQ(Engine::StoredSettings::GetString(DevUI::PrefKeyConsoleMessageGroups), "{\"Groups\":[" + builtIn + "]}")
        << "a first start";
    devUI->AddConsoleMessageGroup("PelkBiz", 3);
    // Popup index, level and stored number agree: index 2 selects Errors and is written as
    // "m_ToastLevel":2. No save is called in between, so the selection itself must write the
    // setting.
    devUI->ToastGroupPopup("PelkBiz")->SetSelectedIndex(2);
    EXPECT_EQ(devUI->FindConsoleMessageGroup("PelkBiz")->ToastLevel(), PelkDebug::ConsoleMessageLevel::Errors);
    EXPECT_EQ(Engine::StoredSettings::GetString(DevUI::PrefKeyConsoleMessageGroups),
              "{\"Groups\":[" + builtIn + R"(,{"m_Name":"PelkBiz","m_ToastLevel":2,"m_Order":3}]})")
        << "written at the change";

    Engine::Object::DestroyImmediate(devUI->GetGameObject());
    DevUI* next = DevUI::Instance();
    // The stored group is already loaded, so this call joins it and its order 0 is ignored in
    // favour of the stored 3.
    next->AddConsoleMessageGroup("PelkBiz", 0);
    EXPECT_EQ(next->FindConsoleMessageGroup("PelkBiz")->Order(), 3);
    EXPECT_EQ(next->FindConsoleMessageGroup("PelkBiz")->ToastLevel(), PelkDebug::ConsoleMessageLevel::Errors);
    EXPECT_EQ(next->ToastGroupPopup("PelkBiz")->SelectedIndex(), 2);

    // Erasing touches the stored setting only. Destroying the menu afterwards must not save its
    // groups again, or PelkBiz would return at Errors and the last loop would fail.
    DevUI::EraseConsoleMessageGroups();
    EXPECT_NE(next->FindConsoleMessageGroup("PelkBiz"), nullptr) << "the groups in memory stay";
    Engine::Object::DestroyImmediate(next->GetGameObject());
    DevUI* erased = DevUI::Instance();
    erased->AddConsoleMessageGroup("PelkBiz", 0);
    for (const auto* group : erased->ConsoleMessageGroups())
        EXPECT_EQ(group->ToastLevel(), PelkDebug::ConsoleMessageLevel::None) << group->Name();
}

// Not the stored form: one warning, the built-in groups, and the next save writes the form.
TEST_F(DevUITest, AStoredTextOutOfFormIsReportedAndReplaced) {
    // In turn: no JSON at all, an array at the top, a number for the group list, a number for a
    // name, and a number for a group.
    for (const char* text : {"not json", R"([{"name": "PelkBiz", "order": 3, "toastLevel": 1}])", R"({"Groups": 4})",
                             R"({"Groups": [{"m_Name": 5}]})", R"({"Groups": [7]})"}) {
        SCOPED_TRACE(text);
        // The menu of the previous round has to go before the text is set, because Instance()
        // would return it again and the new text would never be read.
        if (DevUI* live = DevUI::Current()) Engine::Object::DestroyImmediate(live->GetGameObject());
        Engine::StoredSettings::SetString(DevUI::PrefKeyConsoleMessageGroups, text);
        // Cleared each round, so the count of one below covers this text alone.
        ClearLogs();
        std::vector<std::string> names;
        for (const auto* group : DevUI::Instance()->ConsoleMessageGroups())
            names.push_back(group->Name());
        EXPECT_EQ(names, (std::vector<std::string>{"Ungrouped", "DevUI"}));
        EXPECT_EQ(CountLogs(Engine::LogType::Warning, DevUI::PrefKeyConsoleMessageGroups), 1u);
        EXPECT_TRUE(Engine::StoredSettings::GetString(DevUI::PrefKeyConsoleMessageGroups).starts_with("{\"Groups\":["));
    }
}

// A level past the popup's list would select beyond it: it reads as None, and missing keys keep their defaults.
TEST_F(DevUITest, StoredLevelsOutsideTheListReadAsNone) {
    // 9 lies above the list and -1 below it, while 3 is valid and reads as Warnings. "Low" and
    // "Kept" leave out m_Order, which then defaults to 0.
    Engine::StoredSettings::SetString(DevUI::PrefKeyConsoleMessageGroups,
                                      R"({"Groups":[{"m_Name":"High","m_ToastLevel":9,"m_Order":4},)"
                                      R"({"m_Name":"Low","m_ToastLevel":-1},{"m_Name":"Kept","m_ToastLevel":3}]})");
    ClearLogs();
    DevUI* devUI = DevUI::Instance();
    // A level out of range isn't an error of form, so unlike a malformed text it is corrected
    // without a warning.
    EXPECT_EQ(CountLogs(Engine::LogType::Warning), 0u);
    for (const char* name : {"High", "Low"}) {
        ASSERT_NE(devUI->FindConsoleMessageGroup(name), nullptr) << name;
        EXPECT_EQ(devUI->FindConsoleMessageGroup(name)->ToastLevel(), PelkDebug::ConsoleMessageLevel::None) << name;
        EXPECT_EQ(devUI->ToastGroupPopup(name)->SelectedIndex(), 0) << name;
    }
    // Only the bad level is replaced; the rest of the entry, here its order 4, is kept.
    EXPECT_EQ(devUI->FindConsoleMessageGroup("High")->Order(), 4);
    EXPECT_EQ(devUI->FindConsoleMessageGroup("Low")->Order(), 0);
    EXPECT_EQ(devUI->FindConsoleMessageGroup("Kept")->ToastLevel(), PelkDebug::ConsoleMessageLevel::Warnings);
}

// A message whose context belongs to groups toasts if at least one of them allows its type.
// Ungrouped decides only when no group claims the context: with Ungrouped at Messages but A and B
// at None, an error in both groups stays silent.
TEST_F(DevUITest, ToastRules) {
    using Engine::LogType;
    using Level = PelkDebug::ConsoleMessageLevel;
    // None passes a null context, InA an object in A alone, InAB one in both groups, and Gone one
    // that was in both and has been destroyed.
    enum class Context { None, InA, InAB, Gone };
    struct Case {
        const char* what;
        Level ungrouped, a, b;
        Context context;
        LogType type;
        bool toasts;
    };
    const Case cases[] = {
        {"fresh install", Level::None, Level::None, Level::None, Context::None, LogType::Exception, false},
        {"no context, error", Level::Errors, Level::None, Level::None, Context::None, LogType::Error, true},
        {"no context, assert", Level::Errors, Level::None, Level::None, Context::None, LogType::Assert, true},
        {"no context, exception", Level::Errors, Level::None, Level::None, Context::None, LogType::Exception, true},
        {"no context, warning", Level::Errors, Level::None, Level::None, Context::None, LogType::Warning, false},
        {"two groups, one allows", Level::None, Level::None, Level::Warnings, Context::InAB, LogType::Warning, true},
        {"two groups, the other allows", Level::None, Level::Messages, Level::None, Context::InAB, LogType::Log, true},
        {"claimed at None only", Level::Messages, Level::None, Level::None, Context::InAB, LogType::Error, false},
        {"claimed, below the level", Level::Messages, Level::Errors, Level::None, Context::InA, LogType::Warning,
         false},
        {"a gone context: Ungrouped decides", Level::Warnings, Level::None, Level::None, Context::Gone,
         LogType::Warning, true},
    };
    DevUI* devUI = DevUI::Instance();
    GameObject* context = devUI->AddConsoleMessageGroup("A", 0);
    // This overload takes an existing object, so the context made for A joins B as well.
    devUI->AddConsoleMessageGroup("B", context, 1);
    GameObject* gone = devUI->AddConsoleMessageGroup("A", 0);
    devUI->AddConsoleMessageGroup("B", gone, 1);
    // Built while its context still exists, as the pointer can't be used after the destruction
    // below. Its type is fixed as Warning, so a Gone row must use that type too.
    PelkDebug::ConsoleMessage onGone(LogType::Warning, "gone", gone, false, 0.0f);
    Engine::Object::DestroyImmediate(gone);
    for (const Case& c : cases) {
        // All three levels are set for every case, so nothing carries over from the one before.
        devUI->FindConsoleMessageGroup("Ungrouped")->SetToastLevel(c.ungrouped);
        devUI->FindConsoleMessageGroup("A")->SetToastLevel(c.a);
        devUI->FindConsoleMessageGroup("B")->SetToastLevel(c.b);
        // A Gone case also gets the shared context here, but the message made from it is passed
        // over for onGone in the check.
        GameObject* used = c.context == Context::None ? nullptr : context;
        if (c.context == Context::InA) {
            // The shared context is in both groups, so a case for A alone needs an object of its
            // own.
            GameObject* onlyA = devUI->AddConsoleMessageGroup("A", 0);
            used = onlyA;
        }
        PelkDebug::ConsoleMessage message(c.type, "m", used, false, 0.0f);
        EXPECT_EQ(devUI->IsToastable(c.context == Context::Gone ? onGone : message), c.toasts) << c.what;
    }
    // A number cast to a log type none of the cases use must map to None instead of some level
    // that toasts.
    EXPECT_EQ(DevUI::ConvertLogType(static_cast<LogType>(9)), Level::None);
}

TEST_F(DevUITest, TheCrashTestObjectSurvivesSceneLoads) {
    PelkDebug::CrashTest* crashTest = PelkDebug::CrashLogger::Initialize();
    ASSERT_NE(crashTest, nullptr);
    EXPECT_EQ(crashTest->GetGameObject()->Name(), "CrashTest");
    EXPECT_EQ(crashTest->GetGameObject()->GetScene().Name(), "DontDestroyOnLoad");
}

} // namespace
