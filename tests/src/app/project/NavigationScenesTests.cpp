/*
 * Covers what the user meets when a content cannot be had, from the small parts up to the whole
 * path. The first tests take the parts alone: colouring bold text, adding up load progress,
 * checking the network and querying for on-demand resources. The next ones build an error scene by
 * hand, set the navigator's error and step a frame to see the text. The last ones start the app,
 * navigate to an on-demand content that fails, and follow the events, the screen flags and the
 * buttons of the error scene.
 */
#include "ProjectNavigatorTest.h"

#include "src/app/project/InternetReachabilityYieldInstruction.h"
#include "src/app/project/LoadSceneProgressReportItem.h"
#include "src/app/project/NavigateToErrorSceneController.h"
#include "src/app/project/ProgressReport.h"
#include "src/app/project/ResourceQueryYieldInstruction.h"
#include "src/localization/Locale.h"

#include "AppLogContextWatch.h"
#include "Click.h"
#include "Probe.h"

#include "engine/core/LogType.h"
#include "engine/data/StoredSettings.h"
#include "engine/input/Screen.h"
#include "engine/net/Reachability.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <optional>

namespace AppTest {
namespace {

using Engine::NetworkReachability;
using PelkApp::Project::InternetReachabilityYieldInstruction;
using PelkApp::Project::NavigateToErrorSceneController;
using PelkApp::Project::ResourceQueryYieldInstruction;
using PelkLocalization::Language;
using PelkLocalization::Locale;
using Strings = std::vector<std::string>;

// In the text tags this colour reads #FF0000FF, with the alpha in the last two digits.
const Engine::Color Red{1.0f, 0.0f, 0.0f, 1.0f};

class HighlightTest : public Support::EngineTest {};

TEST_F(HighlightTest, BoldRunsGetTheColourAndLoseTheirTagsWhereBoldIsUnsupported) {
    // The disable flag asks for the bold tags to be removed, but only some of the languages act on
    // it.
    struct Case {
        const char* language;
        const char* text;
        bool disable;
        const char* expected;
    };
    // The colour goes inside the bold tags. With the flag set, the ja, ru and zh-Hans rows lose
    // those tags and keep the colour, while en and fr keep both. Tags match in either case and
    // stay as written, each pair is replaced on its own, and an opening tag without its end leaves
    // the text unchanged.
    const Case cases[] = {
        {"en", "Turn on <b>WiFi</b> now", true, "Turn on <b><color=#FF0000FF>WiFi</color></b> now"},
        {"ja", "Turn on <b>WiFi</b> now", true, "Turn on <color=#FF0000FF>WiFi</color> now"},
        {"ja", "Turn on <b>WiFi</b> now", false, "Turn on <b><color=#FF0000FF>WiFi</color></b> now"},
        {"ru", "<b>a</b>", true, "<color=#FF0000FF>a</color>"},
        {"zh-Hans", "<b>a</b>", true, "<color=#FF0000FF>a</color>"},
        {"fr", "<b>a</b> and <b>b</b>", true,
         "<b><color=#FF0000FF>a</color></b> and <b><color=#FF0000FF>b</color></b>"},
        {"en", "<B>Loud</B>", true, "<B><color=#FF0000FF>Loud</color></B>"},
        {"en", "No tags at all", true, "No tags at all"},
        {"ja", "No tags at all", true, "No tags at all"},
        {"en", "<b>open only", true, "<b>open only"},
        {"en", "", true, ""},
    };
    for (const Case& c : cases) {
        // The replacement reads the current locale, not a parameter, so each row has to set it
        // before the call.
        Locale::SetCurrent(Locale(c.language, {Language(c.language)}));
        EXPECT_EQ(NavigateToErrorSceneController::ReplaceBoldInString(c.text, Red, c.disable), c.expected)
            << c.language << ": " << c.text;
    }
    // The table leaves its last locale behind; a fixed one keeps the check below apart from the
    // order of the rows.
    Locale::SetCurrent(Locale("en"));
    // Each channel becomes two hex digits: 0.5 of 255 is 127.5, which rounds to 128 or 80 in hex,
    // and an alpha of 0 gives 00.
    EXPECT_EQ(
        NavigateToErrorSceneController::ReplaceBoldInString("<b>x</b>", Engine::Color(0.0f, 0.5f, 1.0f, 0.0f), false),
        "<b><color=#0080FF00>x</color></b>")
        << "red, green, blue, alpha";
}

TEST_F(HighlightTest, TheProgressTotalRunsAcrossTheLoads) {
    // A stand-alone item whose progress is given, so a row can also try values outside 0 to 1.
    struct FixedItem : PelkApp::Project::ProgressReportItem {
        float value;
        explicit FixedItem(float v) : value(v) {}
        float Progress() const override { return value; }
    };
    struct Case {
        int count, index;
        std::optional<float> item;
        float total;
    };
    // The total is the index plus the item's progress, divided by the count: (1 + 0.5) / 3 is 0.5,
    // and (2 + 0) / 3 is two thirds. A count or index of -1 gives 0, and so does a missing item at
    // index 0. The total may pass 1, as index 3 with a full item gives 4/3. It does have a bound:
    // an item at 7 would give 8/3 but also ends at 4/3.
    for (const Case c : {Case{3, 1, 0.5f, 0.5f}, Case{-1, 1, 0.5f, 0.0f}, Case{3, -1, 0.5f, 0.0f},
                         Case{3, 0, std::nullopt, 0.0f}, Case{3, 2, 0.0f, 2.0f / 3.0f}, Case{3, 2, 1.0f, 1.0f},
                         Case{3, 3, 1.0f, 4.0f / 3.0f}, Case{3, 1, 7.0f, 4.0f / 3.0f}}) {
        PelkApp::Project::ProgressReport report;
        report.SetCount(c.count);
        report.SetIndex(c.index);
        // Without a value no item is set at all, which is not the same as an item at 0.
        if (c.item) report.SetItem(std::make_shared<FixedItem>(*c.item));
        EXPECT_FLOAT_EQ(report.TotalProgress(), c.total) << c.count << "," << c.index;
        // A reset brings back the count of -1 that stands for no loads, and lets go of the item.
        report.Reset();
        EXPECT_EQ(report.Count(), -1);
        EXPECT_EQ(report.Item(), nullptr);
    }
    // An item for an empty scene reference has no load to ask and reports 0.
    EXPECT_EQ(PelkApp::Project::LoadSceneProgressReportItem(SceneReference()).Progress(), 0.0f);
}

// Besides their own checks, these tests fail when a message was logged outside the app's console
// group.
class ReachabilityTest : public Support::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        m_ContextWatch = std::make_unique<Support::AppLogContextWatch>();
    }
    void TearDown() override {
        // The base is torn down while the watch is still alive, so messages logged during the
        // teardown count as well. The watch is read after that and then released.
        EngineTest::TearDown();
        EXPECT_EQ(m_ContextWatch->Missing(), std::vector<std::string>{}) << "logged without the app's console group";
        m_ContextWatch.reset();
    }

private:
    std::unique_ptr<Support::AppLogContextWatch> m_ContextWatch;
};

TEST_F(ReachabilityTest, DownloadsNeedANetworkAndWiFiUnlessAllowedOtherwise) {
    struct Case {
        NetworkReachability network;
        bool navigator;
        int stored; // -1: not stored
        bool reachable;
        ProjectNavigatorError error;
    };
    // Without a network the stored value makes no difference. On carrier data only a stored 0 read
    // through an existing navigator allows the download; without a navigator the same 0 is
    // ignored. A local network passes in both rows.
    const Case cases[] = {
        {NetworkReachability::NotReachable, true, -1, false, ProjectNavigatorError::OdrErrorNoInternet},
        {NetworkReachability::NotReachable, true, 0, false, ProjectNavigatorError::OdrErrorNoInternet},
        {NetworkReachability::ReachableViaCarrierDataNetwork, true, -1, false, ProjectNavigatorError::OdrErrorNoWiFi},
        {NetworkReachability::ReachableViaCarrierDataNetwork, true, 0, true, ProjectNavigatorError::None},
        // Without a project navigator downloads are limited to Wi-Fi.
        {NetworkReachability::ReachableViaCarrierDataNetwork, false, 0, false, ProjectNavigatorError::OdrErrorNoWiFi},
        {NetworkReachability::ReachableViaLocalAreaNetwork, true, -1, true, ProjectNavigatorError::None},
        {NetworkReachability::ReachableViaLocalAreaNetwork, false, -1, true, ProjectNavigatorError::None},
    };
    // The checks need a component as their host; what a null one does is shown after the loop.
    Engine::Behaviour* host = Engine::GameObject::Create("Host")->AddComponent<Support::Probe>();
    for (const Case& c : cases) {
        Engine::Reachability::SetOverride(c.network);
        // The setting outlives a row, so it is deleted first; otherwise a row with -1 would find
        // the value of the row before.
        Engine::StoredSettings::DeleteKey(ProjectNavigator::DownloadViaWiFiOnlyKey);
        if (c.stored >= 0) Engine::StoredSettings::SetInt(ProjectNavigator::DownloadViaWiFiOnlyKey, c.stored);
        // Calling Instance() is enough to bring the navigator into being; the result is not
        // needed.
        if (c.navigator) ProjectNavigator::Instance();
        // The navigator of an earlier row would still be there. It is destroyed immediately, as
        // the check runs in this same frame.
        if (!c.navigator && ProjectNavigator::Existing())
            Engine::Object::DestroyImmediate(ProjectNavigator::Existing()->GetGameObject());

        InternetReachabilityYieldInstruction check(host);
        EXPECT_TRUE(check.IsDone()) << "finished in the constructor";
        EXPECT_EQ(check.IsInternetReachable(), c.reachable) << static_cast<int>(c.network) << "," << c.stored;
        EXPECT_EQ(check.Error(), c.error) << static_cast<int>(c.network) << "," << c.stored;
        // Disposing could count as a cancel, so the error is read again afterwards.
        check.Dispose();
        EXPECT_EQ(check.Error(), c.error) << "disposing a finished check changes nothing";
    }
    // Two rows have no network and two end with the Wi-Fi error, so each message appears twice;
    // the rows that pass log neither.
    EXPECT_EQ(CountLogs(Engine::LogType::Log, "ProjectNavigator-> Internet not reachable"), 2u);
    EXPECT_EQ(CountLogs(Engine::LogType::Log, "ProjectNavigator-> There is no access to Wifi"), 2u);

    // A null host ends the check as not reachable but leaves the error at None. Callers therefore
    // cannot take None to mean that the network is there.
    InternetReachabilityYieldInstruction orphan(nullptr);
    EXPECT_TRUE(orphan.IsDone());
    EXPECT_FALSE(orphan.IsInternetReachable());
    EXPECT_EQ(orphan.Error(), ProjectNavigatorError::None);
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "component reference passed is null"), 1u);
}

TEST_F(ReachabilityTest, WithoutAnOnDemandServiceTheQueryEndsAtOnceAsNotAvailable) {
    Engine::Behaviour* host = Engine::GameObject::Create("Host")->AddComponent<Support::Probe>();
    auto query = std::make_shared<ResourceQueryYieldInstruction>(host, Strings{"flying", "flying-scenes"});
    // With no service to ask, the query is finished before the constructor returns. It still keeps
    // its entry in the register until it is disposed.
    EXPECT_TRUE(query->IsDone());
    EXPECT_FALSE(query->IsResourceAvailable());
    EXPECT_TRUE(ResourceQueryYieldInstruction::IsRegistered(query->QueryId()));
    query->Dispose();
    EXPECT_FALSE(ResourceQueryYieldInstruction::IsRegistered(query->QueryId())) << "its entry goes with it";
    EXPECT_EQ(CountLogs(Engine::LogType::Log, "ResourceQueryYieldInstruction-> Dispose"), 1u);
    {
        // This one is never disposed by hand; leaving the block destroys it, and that alone has to
        // remove its entry. The count of 1 also shows that the query above left nothing behind.
        ResourceQueryYieldInstruction forgotten(host, {"a"});
        EXPECT_EQ(ResourceQueryYieldInstruction::RegisteredCount(), 1u);
    }
    EXPECT_EQ(ResourceQueryYieldInstruction::RegisteredCount(), 0u) << "nor does a destroyed one stay";

    // With a null host the query ends at once and never enters the register, so the count stays 0
    // while the object is still alive.
    ResourceQueryYieldInstruction orphan(nullptr, {"a"});
    EXPECT_TRUE(orphan.IsDone());
    EXPECT_FALSE(orphan.IsResourceAvailable());
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "component reference passed is null"), 1u);
    EXPECT_EQ(ResourceQueryYieldInstruction::RegisteredCount(), 0u);
}

TEST_F(ReachabilityTest, AServiceAnswersThroughTheCallback) {
    Strings asked;
    // The service holds a reference to the local list, so it must not be called after this test
    // ends. It returns true and gives no answer yet, which leaves the queries waiting for the
    // callback.
    ResourceQueryYieldInstruction::SetQueryService([&](int32_t, const Strings& tags) {
        asked = tags;
        return true;
    });
    Engine::Behaviour* host = Engine::GameObject::Create("Host")->AddComponent<Support::Probe>();
    ResourceQueryYieldInstruction first(host, {"flying", "flying-scenes"});
    ResourceQueryYieldInstruction second(host, {"puzzle"});
    // Each query asks as it is constructed, and the list keeps just the latest tags.
    EXPECT_EQ(asked, Strings{"puzzle"});
    EXPECT_TRUE(first.KeepWaiting());
    // The first answer finishes the query and removes its entry, so the contradicting second one
    // finds nothing to change. The unknown id 9999 is ignored in the same way.
    ResourceQueryYieldInstruction::ResourceQueryCallback(first.QueryId(), true);
    ResourceQueryYieldInstruction::ResourceQueryCallback(first.QueryId(), false);
    ResourceQueryYieldInstruction::ResourceQueryCallback(9999, false);
    EXPECT_TRUE(first.IsDone());
    EXPECT_TRUE(first.IsResourceAvailable()) << "answered once";
    EXPECT_FALSE(ResourceQueryYieldInstruction::IsRegistered(first.QueryId()));
    // Answers are matched by id: the one for the first query leaves the other waiting.
    EXPECT_TRUE(second.KeepWaiting());
    // Disposing an unanswered query finishes it as not available, so whoever waits on it is
    // released.
    second.Dispose();
    EXPECT_TRUE(second.IsDone());
    EXPECT_FALSE(second.IsResourceAvailable());
}

// The error scene's text for each error, with and without its string table.
class ErrorSceneTest : public Support::MapTest {
public:
    // Builds the least an error scene needs. The controller writes its text on a later step, so
    // the caller can still change it after this returns, and has to step a frame before reading
    // the text.
    NavigateToErrorSceneController* MakeScene(ProjectNavigatorError error) {
        // The scene takes its error from the navigator, so it is set before the controller exists.
        ProjectNavigator::Instance()->SetError(error);
        Engine::GameObject* root = Engine::GameObject::Create("ErrorRoot");
        auto* controller = root->AddComponent<NavigateToErrorSceneController>();
        controller->SetTextHighlightColor(Red);
        m_Text = Engine::GameObject::Create("Message")->AddComponent<Engine::UI::Text>();
        controller->SetErrorText(m_Text);
        return controller;
    }

    // Points to the text of the latest scene made and does not own it; it is null until MakeScene
    // has run.
    Engine::UI::Text* m_Text = nullptr;
};

TEST_F(ErrorSceneTest, EachErrorShowsItsText) {
    struct Case {
        ProjectNavigatorError error;
        const char* text;
    };
    // Three errors have a text of their own. The unknown error, a cancelled load and even None
    // share the general one, so the scene never comes up blank.
    const Case cases[] = {
        {ProjectNavigatorError::OdrErrorNoWiFi, "Please turn on WiFi to continue downloading!"},
        {ProjectNavigatorError::OdrErrorNoInternet, "Oops. No internet connection!"},
        {ProjectNavigatorError::LowDiskSpace, "No space left. Try clearing some unused apps!"},
        {ProjectNavigatorError::OdrErrorUnknown, "Something went wrong. Please try again!"},
        {ProjectNavigatorError::OdrLoadingCancelled, "Something went wrong. Please try again!"},
        {ProjectNavigatorError::None, "Something went wrong. Please try again!"},
    };
    for (const Case& c : cases) {
        MakeScene(c.error);
        Step();
        EXPECT_EQ(m_Text->GetText(), c.text) << static_cast<int>(c.error);
    }
}

TEST_F(ErrorSceneTest, TheTableTextIsHighlighted) {
    // The key ends with the name of the error, which is how the scene finds the right entry. The
    // table is reached in steps: the meta file gives it a guid, the resource map ties the guid to
    // a loadable path, and the reference below names that guid for the language en.
    Write("Resources/Strings/Errors_en.json", R"({"localizedStrings": [{"key":
        "NavigateToErrorSceneController.Error.Text.OdrErrorNoWiFi", "values": ["Turn on <b>WiFi</b>!"]}]})");
    Write("Resources/Strings/Errors_en.json.meta", R"({"guid": "0000000000000000000000000000e401"})");
    WriteSettings("Resources/ResourceMap.settings", "0000000000000000000000000000e0f2",
                  "PelkCore.Resources.ResourceMap",
                  R"("m_Values": [{"AssetPath": "Assets/Resources/Strings/Errors_en.json",
                      "Guid": "0000000000000000000000000000e401", "ResourcePath": "Strings/Errors_en"}])");
    auto strings = std::make_shared<PelkLocalization::LocalizedStringReference>();
    strings->SetEntries({"en"}, {"0000000000000000000000000000e401"});
    Locale::SetCurrent(Locale("en"));
    // The reference is set after the scene is made but before the step in which the text is
    // written.
    MakeScene(ProjectNavigatorError::OdrErrorNoWiFi)->SetLocalizedStringReference(strings);
    Step();
    // English keeps its bold tags, so the run is bold and red; this text replaces the built-in
    // one.
    EXPECT_EQ(m_Text->GetText(), "Turn on <b><color=#FF0000FF>WiFi</color></b>!");
}

TEST_F(ErrorSceneTest, WithoutAProjectNavigatorTheSceneIsLeftAsItIs) {
    Engine::GameObject* root = Engine::GameObject::Create("ErrorRoot");
    auto* controller = root->AddComponent<NavigateToErrorSceneController>();
    auto* text = Engine::GameObject::Create("Message")->AddComponent<Engine::UI::Text>();
    text->SetText("as authored");
    controller->SetErrorText(text);
    auto* retry = Engine::GameObject::Create("Retry")->AddComponent<Engine::UI::Button>();
    controller->SetRetryButton(retry);
    // No navigator was made, so there is no error to show and nothing to retry: the step must
    // leave the text alone and add no listener to the button.
    Step();
    EXPECT_EQ(text->GetText(), "as authored");
    EXPECT_TRUE(retry->OnClick().Empty());
}

// A hosted or on-demand content that cannot be had leads to the error scene.
class ContentErrorTest : public ProjectNavigatorTest {
public:
    // Lists the resource bundle with adaptorType 2, which the events name OnDemandResources, and
    // leaves the scene bundle at 1. Call it before StartApp.
    void UseOnDemandBundles() {
        WriteMap(R"({"assetBundles": [
            {"name": "flying", "hash": "000000000000000000000000000000a1", "crc": 0, "path": "", "adaptorType": 2},
            {"name": "flying-scenes", "hash": "000000000000000000000000000000a2", "crc": 0, "path": "", "adaptorType": 1}]})");
        WriteContents("flying", "flying-scenes");
    }

    NavigateToErrorSceneController* ErrorScene() {
        // Gives null when the scene has no such controller. The two helpers below use the result
        // unchecked, so they need the error scene to be loaded.
        return dynamic_cast<NavigateToErrorSceneController*>(Scenes()->GetSceneController(SceneReference(ErrorGuid)));
    }

    Engine::UI::Button* Button(const char* name) {
        return ErrorScene()->GetTransform()->Find(name)->GetGameObject()->GetComponent<Engine::UI::Button>();
    }

    std::string ErrorText() {
        return ErrorScene()
            ->GetTransform()
            ->Find("Message")
            ->GetGameObject()
            ->GetComponent<Engine::UI::Text>()
            ->GetText();
    }
};

TEST_F(ContentErrorTest, UnavailableOnDemandContentWithoutANetworkShowsTheErrorScene) {
    struct Case {
        NetworkReachability network;
        ProjectNavigatorError error;
        const char* text;
    };
    // Both rows fail at the network check, before a bundle is loaded.
    for (const Case c : {Case{NetworkReachability::NotReachable, ProjectNavigatorError::OdrErrorNoInternet,
                              "Oops. No internet connection!"},
                         Case{NetworkReachability::ReachableViaCarrierDataNetwork,
                              ProjectNavigatorError::OdrErrorNoWiFi, "Please turn on WiFi to continue downloading!"}}) {
        SCOPED_TRACE(static_cast<int>(c.network));
        // The fixture is set up again for each row, but the query message is counted per row, so
        // the logs are cleared here.
        ClearLogs();
        UseOnDemandBundles();
        Engine::Reachability::SetOverride(c.network);
        StartApp();
        ProjectNavigator* navigator = Navigator();
        TraceEvents(navigator);
        Support::CallTrace::Clear();
        // This is the value that has to come back: it is set before the navigation and then
        // overwritten by the handler below.
        Engine::Screen::SetAutorotateToPortrait(true);
        // The content turns the screen its way once it is active; the error scene gets the saved flags back.
        navigator->WillNavigateToError().Add(
            [](PelkApp::Content::ContentInfo*, const std::string&, const std::string&, const std::string&) {
                Engine::Screen::SetAutorotateToPortrait(false);
                Engine::Screen::SetOrientation(Engine::ScreenOrientation::Portrait);
            });

        navigator->NavigateToContent(Flying());
        ASSERT_TRUE(WaitUntilState(ProjectNavigatorState::Error));
        EXPECT_EQ(navigator->Error(), c.error);
        EXPECT_EQ(Current(), SceneReference(ErrorGuid));
        EXPECT_EQ(navigator->ContentInfo(), Flying()) << "the failed content stays current";
        // The handler set this flag to false and turned the screen to portrait. Reading true and
        // landscape here shows that the restoring happens after WillNavigateToError and not before
        // it.
        EXPECT_TRUE(Engine::Screen::AutorotateToPortrait());
        EXPECT_EQ(Engine::Screen::Orientation(), Engine::ScreenOrientation::LandscapeLeft);
        // The navigation must not leave touches switched off, or the buttons of the error scene
        // would be dead.
        EXPECT_TRUE(PelkTouch::TouchDispatcher::Existing()->Enabled());
        const std::string name = ProjectNavigator::ErrorName(c.error);
        // The whole trace is compared, so it also shows what is absent: no bundle load is
        // reported. The adaptor type between the two commas is empty, as no bundle was the cause.
        EXPECT_EQ(Support::CallTrace::Take(),
                  (Strings{"WillNavigateToContent(Flying)", "Flying.WillActivate",
                           "WillNavigateToError(Flying," + name + ",,Internet is not reachable.)",
                           "DidNavigateToError(Flying," + name + ",,Internet is not reachable.)"}));
        EXPECT_EQ(CountLogs(Engine::LogType::Log, "ProjectNavigator-> Querying For Content Resource Availability."),
                  1u);
        // The text appears one frame after the state has changed.
        Step();
        EXPECT_EQ(ErrorText(), c.text);
        // The next row needs a new app, and the last SetUp is matched by the framework's own
        // TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(ContentErrorTest, OnDemandContentWithANetworkStillFailsOnThisPlatform) {
    UseOnDemandBundles();
    // With a local network the reachability check passes, so the failure has to come from the
    // on-demand adaptor itself.
    Engine::Reachability::SetOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    StartApp();
    ProjectNavigator* navigator = Navigator();
    TraceEvents(navigator);
    Support::CallTrace::Clear();
    navigator->NavigateToContent(Flying());
    ASSERT_TRUE(WaitUntilState(ProjectNavigatorState::Error));
    EXPECT_EQ(navigator->Error(), ProjectNavigatorError::OdrErrorUnknown);
    const Strings trace = Support::CallTrace::Take();
    // Reading the last entry of an empty trace would be undefined, so the test stops here first.
    ASSERT_FALSE(trace.empty());
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix
    // and leaves the rest of the message open.
    EXPECT_EQ(trace.back().rfind("DidNavigateToError(Flying,OdrErrorUnknown,OnDemandResources,OnDemandResources is not "
                                 "available on the current platform",
                                 0),
              0u)
        << trace.back();
}

TEST_F(ContentErrorTest, RetryAndCloseActOnce) {
    UseOnDemandBundles();
    // The network stays down for the whole test, so the retry fails again and brings up a second
    // error scene for the Close button.
    Engine::Reachability::SetOverride(NetworkReachability::NotReachable);
    StartApp();
    ProjectNavigator* navigator = Navigator();
    navigator->NavigateToContent(Flying());
    ASSERT_TRUE(WaitUntilState(ProjectNavigatorState::Error));
    // The buttons get their listeners in this frame; a click before it would do nothing.
    Step();
    // Tracing starts after the first failure, so the counts below belong to the retry alone.
    TraceEvents(navigator);
    Support::CallTrace::Clear();

    // Two taps in one frame: the second finds no listener.
    Support::Click(Button("Retry"));
    Support::Click(Button("Retry"));
    // The click changes the state at once, without a frame in between.
    EXPECT_EQ(navigator->State(), ProjectNavigatorState::NavigateToContent);
    ASSERT_TRUE(WaitUntilState(ProjectNavigatorState::Error));
    // The retry has loaded a new error scene, whose buttons again need a frame before Close can
    // work.
    Step();
    const Strings retried = Support::CallTrace::Take();
    EXPECT_EQ(std::count(retried.begin(), retried.end(), "WillNavigateToContent(Flying)"), 1);
    EXPECT_EQ(std::count(retried.begin(), retried.end(), "WillExitFromContent(Flying)"), 1)
        << "a retry first leaves the content that failed";

    // As with Retry, the second tap in the same frame must not start another navigation.
    Support::Click(Button("Close"));
    Support::Click(Button("Close"));
    ASSERT_TRUE(WaitUntilState(ProjectNavigatorState::Project));
    const Strings closed = Support::CallTrace::Take();
    EXPECT_EQ(std::count(closed.begin(), closed.end(), "WillNavigateToProject(Flying)"), 1);
    EXPECT_EQ(Current(), SceneReference(TitleGuid));
    // Leaving the error scene clears the content, while the error keeps its last value. The state,
    // not the error, tells whether something is wrong now.
    EXPECT_EQ(navigator->ContentInfo(), nullptr);
    EXPECT_EQ(navigator->Error(), ProjectNavigatorError::OdrErrorNoInternet) << "never reset";
    EXPECT_EQ(CountLogs(Engine::LogType::Exception), 0u);
}

} // namespace
} // namespace AppTest
