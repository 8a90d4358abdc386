#include "EngineTest.h"

#include "src/debug/CrashLogger.h"
#include "src/debug/CrashTest.h"
#include "src/debug/DevUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/StoredSettings.h"

#include <nlohmann/json.hpp>

#include <thread>

namespace {

using Engine::GameObject;
using PelkDebug::DevUI;

class DevUITest : public Support::EngineTest {};

TEST_F(DevUITest, TheMenuIsMadeWhenMissingAndSurvivesSceneLoads) {
    DevUI* devUI = DevUI::Instance();
    ASSERT_NE(devUI, nullptr);
    EXPECT_EQ(DevUI::Instance(), devUI);
    EXPECT_EQ(devUI->GetGameObject()->Name(), "DevUI");
    EXPECT_EQ(devUI->GetGameObject()->GetScene().Name(), "DontDestroyOnLoad");
    Engine::Object::DestroyImmediate(devUI->GetGameObject());
    DevUI* again = DevUI::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->GetGameObject()->ActiveInHierarchy());
}

TEST_F(DevUITest, MessagesWithAGroupContextLandInTheirGroupFromAnyThread) {
    DevUI* devUI = DevUI::Instance();
    GameObject* app = devUI->AddConsoleMessageGroup("PelkApp", 0);
    GameObject* appAgain = devUI->AddConsoleMessageGroup("PelkApp", 7);
    GameObject* biz = devUI->AddConsoleMessageGroup("PelkBiz", 1);
    EXPECT_EQ(app->Name(), "AutoGroupContext-PelkApp");
    EXPECT_EQ(app->GetTransform()->Parent(), devUI->GetTransform());
    EXPECT_NE(app, appAgain);
    // The second request joins the group: its order stays.
    EXPECT_EQ(devUI->FindConsoleMessageGroup("PelkApp")->Order(), 0);
    EXPECT_EQ(devUI->ConsoleMessageGroups().size(), 4u) << "with the built-in groups";

    Engine::Log::Info("navigator up", app);
    Engine::Log::Warning("from the second context", appAgain);
    std::thread worker([biz] { Engine::Log::Error("from a worker", biz); });
    worker.join();
    Engine::Log::Info("no context");
    Step();

    const auto& appMessages = devUI->FindConsoleMessageGroup("PelkApp")->Messages();
    ASSERT_EQ(appMessages.size(), 2u);
    EXPECT_EQ(appMessages[0].message, "navigator up");
    EXPECT_EQ(appMessages[1].type, Engine::LogType::Warning);
    const auto& bizMessages = devUI->FindConsoleMessageGroup("PelkBiz")->Messages();
    ASSERT_EQ(bizMessages.size(), 1u);
    EXPECT_EQ(bizMessages[0].message, "from a worker");
    EXPECT_EQ(devUI->UngroupedMessages().back().message, "no context");
}

TEST_F(DevUITest, GroupsAreSavedAndComeBackWithTheirSettings) {
    DevUI* devUI = DevUI::Instance();
    devUI->AddConsoleMessageGroup("PelkBiz", 3);
    devUI->FindConsoleMessageGroup("PelkBiz")->SetToastLevel(PelkDebug::ConsoleToastLevel::All);
    devUI->SaveGroupSettings();
    const auto saved = nlohmann::json::parse(Engine::StoredSettings::GetString(DevUI::GroupSettingsKey));
    ASSERT_TRUE(saved.is_array());
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[2]["name"], "PelkBiz");
    EXPECT_EQ(saved[2]["order"], 3);

    Engine::Object::DestroyImmediate(devUI->GetGameObject());
    DevUI* next = DevUI::Instance();
    ASSERT_NE(next->FindConsoleMessageGroup("PelkBiz"), nullptr);
    next->AddConsoleMessageGroup("PelkBiz", 0);
    EXPECT_EQ(next->FindConsoleMessageGroup("PelkBiz")->Order(), 3);
    EXPECT_EQ(next->FindConsoleMessageGroup("PelkBiz")->ToastLevel(), PelkDebug::ConsoleToastLevel::All);
}

TEST_F(DevUITest, UnreadableSavedGroupsAreIgnored) {
    for (const char* text : {"not json", R"({"name": "x"})", R"([{"name": 4, "order": 1}, {"order": 2}, 7])"}) {
        SCOPED_TRACE(text);
        Engine::StoredSettings::SetString(DevUI::GroupSettingsKey, text);
        if (DevUI* existing = Engine::Object::FindObjectOfType<DevUI>())
            Engine::Object::DestroyImmediate(existing->GetGameObject());
        std::vector<std::string> names;
        for (const auto* group : DevUI::Instance()->ConsoleMessageGroups())
            names.push_back(group->Name());
        EXPECT_EQ(names, (std::vector<std::string>{"Ungrouped", "DevUI"})) << "the built-in groups alone";
    }
}

TEST_F(DevUITest, ToastLevels) {
    PelkDebug::ConsoleMessageGroup group("G", 0);
    using Engine::LogType;
    using PelkDebug::ConsoleToastLevel;
    struct Case {
        ConsoleToastLevel level;
        bool log, warning, error, exception;
    };
    for (const Case& c : {Case{ConsoleToastLevel::None, false, false, false, false},
                          Case{ConsoleToastLevel::Errors, false, false, true, true},
                          Case{ConsoleToastLevel::Warnings, false, true, true, true},
                          Case{ConsoleToastLevel::All, true, true, true, true}}) {
        group.SetToastLevel(c.level);
        EXPECT_EQ(group.Toasts(LogType::Log), c.log);
        EXPECT_EQ(group.Toasts(LogType::Warning), c.warning);
        EXPECT_EQ(group.Toasts(LogType::Error), c.error);
        EXPECT_EQ(group.Toasts(LogType::Exception), c.exception);
    }
}

TEST_F(DevUITest, TheCrashTestObjectSurvivesSceneLoads) {
    PelkDebug::CrashTest* crashTest = PelkDebug::CrashLogger::Initialize();
    ASSERT_NE(crashTest, nullptr);
    EXPECT_EQ(crashTest->GetGameObject()->Name(), "CrashTest");
    EXPECT_EQ(crashTest->GetGameObject()->GetScene().Name(), "DontDestroyOnLoad");
}

} // namespace
