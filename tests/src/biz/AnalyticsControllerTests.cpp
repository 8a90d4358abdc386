/*
 * Tests the launch, observer and pause behaviour of AnalyticsController by reading back the calls
 * that reach the native Mixpanel plug-in. The fixture writes a resource map, an analytics template
 * and a scene as files; Init is given the template's guid and makes the instance from it.
 * Observers write into an event's properties before it is sent, so the JSON of the sent event
 * shows who was asked and in what order. The launch counter and the install time live in
 * StoredSettings, so a test that needs earlier launches sets those keys before Init.
 */
#include "AnalyticsTest.h"

#include "src/biz/AnalyticsController.h"
#include "src/core/resources/ResourceReference.h"
#include "src/navigation/SceneController.h"
#include "src/navigation/SceneNavigator.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WallClock.h"
#include "engine/data/Reflect.h"
#include "engine/data/StoredSettings.h"

#include <nlohmann/json.hpp>

namespace BizTest {

// Adds "<label>" to the "Trail" property of each event (so the order of the observers shows).
class TrailObserver : public Engine::Behaviour, public PelkBiz::IAnalyticsObserver {
public:
    std::string m_Label;
    int m_Priority = 0;

    int Priority() const override { return m_Priority; }
    void OnTrackEvent(const std::string&, PelkBiz::AnalyticsEventInfo& eventInfo) override {
        // Indexing creates a missing Trail as null, which is not a string, so the first observer
        // writes its bare label and later ones append: early, then child, gives "early child".
        eventInfo["Trail"] =
            eventInfo["Trail"].is_string() ? eventInfo["Trail"].get<std::string>() + " " + m_Label : m_Label;
    }
};

// An observer that is not an engine object.
class PlainObserver : public PelkBiz::IAnalyticsObserver {
public:
    int Priority() const override { return 0; }
    void OnTrackEvent(const std::string&, PelkBiz::AnalyticsEventInfo& eventInfo) override {
        // A property of its own, so its presence alone tells whether this observer was asked.
        eventInfo["Plain"] = "seen";
    }
};

} // namespace BizTest

// The template and scene JSON below name this type and these fields, so the strings here and there
// must be changed together.
ENGINE_TYPE(BizTest::TrailObserver, "BizTest.TrailObserver") {
    type.Base<Engine::Behaviour>().Field("m_Label", &Self::m_Label).Field("m_Priority", &Self::m_Priority);
}

namespace BizTest {
namespace {

using PelkBiz::AnalyticsController;

// Ties three places together: the row of the resource map, the template's own guid and the
// reference passed to Init.
constexpr const char* TemplateGuid = "0000000000000000000000000000a0a1";

// The analytics template carries two observers (priorities 5 and -1), an inactive child one (0) and an active
// child one (-1); the current scene's root one (2). Events are read back from the native plug-in's calls.
class AnalyticsControllerTest : public Support::AnalyticsTest {
public:
    void SetUp() override {
        AnalyticsTest::SetUp();
        // Maps the guid to the resource path Analytics, the name that turns up in the error log
        // when the template cannot be loaded.
        WriteSettings("Resources/ResourceMap.settings", "0000000000000000000000000000a0f1",
                      "PelkCore.Resources.ResourceMap",
                      std::string(R"("m_Values": [{"AssetPath": "Assets/Resources/Analytics.template", "Guid": ")") +
                          TemplateGuid + R"(", "AssetBundleName": "", "ResourcePath": "Analytics"}])");
        // The observer with priority 5 is listed first, so a trail that starts with early proves
        // sorting and not mere listing order. The labels early and child share -1, so their order
        // shows how a tie is settled.
        Write("Resources/Analytics.template", std::string(R"({"guid": ")") + TemplateGuid +
                                                  R"(", "root": {"name": "Analytics", "components": [
                {"type": "PelkBiz.AnalyticsController"},
                {"type": "BizTest.TrailObserver", "fields": {"m_Label": "late", "m_Priority": 5}},
                {"type": "BizTest.TrailObserver", "fields": {"m_Label": "early", "m_Priority": -1}}],
                "children": [
                {"name": "Off", "active": false, "components": [
                    {"type": "BizTest.TrailObserver", "fields": {"m_Label": "off", "m_Priority": 0}}]},
                {"name": "Child", "components": [
                    {"type": "BizTest.TrailObserver", "fields": {"m_Label": "child", "m_Priority": -1}}]}]}})");
        WriteSettings(
            "Resources/SceneMap.settings", "0000000000000000000000000000a0f2", "PelkCore.Scenes.SceneMap",
            R"("Values": [{"AssetPath": "Assets/Scenes/Home.scene", "Guid": "0000000000000000000000000000a0c1"}])");
        // Priority 2 puts this observer between the template's -1 and 5. It takes part only in a
        // test that loads the scene; the other trails lack its label.
        Write("Scenes/Home.scene", R"({"guid": "0000000000000000000000000000a0c2", "roots": [{"name": "HomeRoot",
            "components": [{"type": "PelkNavigation.SceneController"},
                           {"type": "BizTest.TrailObserver", "fields": {"m_Label": "scene", "m_Priority": 2}}]}]})");
    }

    // Returns whatever instance Init leaves behind, which is null when the template cannot be
    // loaded.
    static AnalyticsController* Init() {
        PelkCore::Resources::ResourceReference reference;
        reference.SetGuid(TemplateGuid);
        AnalyticsController::Init(reference);
        return AnalyticsController::Instance();
    }
};

TEST_F(AnalyticsControllerTest, InitMakesTheInstanceSendsAppStartedAndTimesAppExit) {
    AnalyticsController* controller = Init();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->GetGameObject()->Name(), "Analytics");
    EXPECT_EQ(controller->GetGameObject()->GetScene().Name(), "DontDestroyOnLoad");
    const std::vector<std::string> calls = MixpanelCalls();
    // Asserted because the indexing below needs all five entries. Their order matters: token,
    // distinct id and super properties must reach the plug-in before the first event.
    ASSERT_EQ(calls.size(), 5u);
    // A search from position 0 backwards can match only at the start, so a result of 0 means the
    // call begins with this text, whatever its arguments are.
    EXPECT_EQ(calls[0].rfind("initializeMixPanelWithToken(", 0), 0u);
    EXPECT_EQ(calls[1].rfind("setDistinctID(", 0), 0u);
    EXPECT_EQ(calls[2].rfind("registerSuperProperties(", 0), 0u);
    // Without the observers: no trail.
    EXPECT_EQ(calls[3], R"(trackEventWithProperties("App Started", "{"count":1}"))");
    // In Mixpanel, timeEvent starts a timer that ends when the event of that name is tracked, so
    // App Exit will carry the time since launch.
    EXPECT_EQ(calls[4], R"(timeEvent("App Exit"))");
    EXPECT_NE(Engine::StoredSettings::GetInt(AnalyticsController::InstallTimeKey), 0);
    // TrackEvent logs this text for its events, so its absence shows, like the missing trail, that
    // App Started does not take that route.
    EXPECT_EQ(CountLogs(Engine::LogType::Log, "Analytics - eventName"), 0u);

    // A second Init keeps the instance and counts another launch.
    Init();
    EXPECT_EQ(AnalyticsController::Instance(), controller);
    EXPECT_EQ(LastEvent("App Started"), (nlohmann::json{{"count", 2}}));
}

TEST_F(AnalyticsControllerTest, TheThirdLaunchCountsThreeAndKeepsTheInstallTime) {
    // Plays two earlier launches: Init raises the count from 2 to 3 and leaves an install time
    // that is already stored alone.
    Engine::StoredSettings::SetInt(AnalyticsController::LaunchCountKey, 2);
    Engine::StoredSettings::SetInt(AnalyticsController::InstallTimeKey, 1234);
    Init();
    EXPECT_EQ(LastEvent("App Started"), (nlohmann::json{{"count", 3}}));
    EXPECT_EQ(AnalyticsController::AppInstallTime(), 1234);
    EXPECT_EQ(AnalyticsController::AppLaunchCounter(), 3);
    AnalyticsController::ClearAppLaunchCounter();
    // Clearing removes the key itself instead of storing 0.
    EXPECT_FALSE(Engine::StoredSettings::HasKey(AnalyticsController::LaunchCountKey));
}

TEST_F(AnalyticsControllerTest, TheInstallTimeIsTheWallClockAtTheFirstLaunch) {
    // 2030-06-01 12:00:00 UTC.
    Engine::WallClock::Set(std::chrono::sys_days(std::chrono::year(2030) / 6 / 1) + std::chrono::hours(12));
    Init();
    // Seconds since 1970: 22066 days * 86400 + 43200 for noon = 1906545600.
    EXPECT_EQ(Engine::StoredSettings::GetInt(AnalyticsController::InstallTimeKey), 1906545600);
    // The clock moves on by seven months, yet the stored first launch is still what is returned.
    Engine::WallClock::Set(std::chrono::sys_days(std::chrono::year(2031) / 1 / 1));
    EXPECT_EQ(AnalyticsController::AppInstallTime(), 1906545600);
}

TEST_F(AnalyticsControllerTest, AMissingTemplateIsLoggedYetAppStartedIsSent) {
    // Only the template goes. The resource map still turns the guid into a path, which is why the
    // error can name it.
    std::filesystem::remove(Root() / "Resources/Analytics.template");
    EXPECT_EQ(Init(), nullptr);
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "Could not load asset from resources: resource path = Analytics"), 1u);
    // Counting the launch, sending App Started and timing App Exit must not depend on an instance
    // being there.
    EXPECT_EQ(LastEvent("App Started"), (nlohmann::json{{"count", 1}}));
    EXPECT_EQ(MixpanelCalls("timeEvent(\"App Exit\")").size(), 1u);
}

TEST_F(AnalyticsControllerTest, ObserversCompleteEventsByPriorityTiesInGatheringOrder) {
    // The scene has to be current before the event is tracked, or its observer would not be
    // gathered; the assert below separates that failure from a wrong trail.
    Engine::SceneManager::LoadScene("Scenes/Home", Engine::LoadSceneMode::Single);
    ASSERT_NE(PelkNavigation::SceneNavigator::Instance()->CurrentSceneController(), nullptr);
    Init();
    auto* registered = Engine::GameObject::Create("Registered")->AddComponent<TrailObserver>();
    registered->m_Label = "registered";
    registered->m_Priority = 2;
    AnalyticsController::AddObserver(registered);
    AnalyticsController::AddObserver(registered);

    // Sorted by priority: early and child at -1, scene and the two registrations at 2, late at 5.
    // The property passed in must survive beside the trail.
    AnalyticsController::TrackEvent("Tap", {{"Where", "start"}});
    // The instance's object (its inactive child left out), the scene controller's object, then the registered
    // ones, each as often as registered.
    EXPECT_EQ(LastEvent("Tap"),
              (nlohmann::json{{"Where", "start"}, {"Trail", "early child scene registered registered late"}}));
    EXPECT_EQ(CountLogs(Engine::LogType::Log, "Analytics - eventName: Tap"), 1u);
    EXPECT_EQ(CountLogs(Engine::LogType::Log, "Where : start"), 1u);

    // Takes away one of the two registrations, so the label is left once in the next trail.
    AnalyticsController::RemoveObserver(registered);
    AnalyticsController::TrackEvent("Tap", {});
    EXPECT_EQ(LastEvent("Tap").at("Trail"), "early child scene registered late");
    // Destroyed while registered: skipped. Removing an unknown observer does nothing.
    Engine::Object::DestroyImmediate(registered->GetGameObject());
    AnalyticsController::RemoveObserver(registered);
    // A null value must pass through the logging too, which prints it as the word null.
    AnalyticsController::TrackEvent("Tap", {{"Where", nullptr}});
    EXPECT_EQ(LastEvent("Tap").at("Trail"), "early child scene late");
    EXPECT_EQ(CountLogs(Engine::LogType::Log, "Where : null"), 1u);

    // An observer that is no engine object is kept and asked until it is removed.
    PlainObserver plain;
    AnalyticsController::AddObserver(&plain);
    AnalyticsController::TrackEvent("Tap", {});
    EXPECT_EQ(LastEvent("Tap").at("Plain"), "seen");
    // The observer lives on this test's stack, so it must be removed before the test returns, or a
    // pointer to a dead object would stay registered.
    AnalyticsController::RemoveObserver(&plain);
    AnalyticsController::TrackEvent("Tap", {});
    EXPECT_FALSE(LastEvent("Tap").contains("Plain"));
}

TEST_F(AnalyticsControllerTest, PauseSendsAppExitResumeTimesItAgainQuitSendsNothing) {
    Init();
    // Drops the calls made by Init, so App Exit below can only come from the pause.
    Engine::NativePlugins::Get().ClearCalls();
    GetRuntime().SetPaused(true);
    Step();
    // Unlike App Started, App Exit does pass the observers. The label scene is missing because
    // this test loads no scene of its own.
    EXPECT_EQ(LastEvent("App Exit"), (nlohmann::json{{"Trail", "early child late"}}));
    // The pause has sent App Exit and so used up its timer; resuming must start a new one for the
    // next exit.
    GetRuntime().SetPaused(false);
    Step();
    EXPECT_EQ(MixpanelCalls().back(), R"(timeEvent("App Exit"))");
    // Taken after the resume, so the comparison below covers the quit alone.
    const size_t before = MixpanelCalls().size();
    Engine::Application::Quit();
    Step();
    EXPECT_TRUE(AnalyticsController::DidQuit());
    EXPECT_EQ(MixpanelCalls().size(), before);
}

} // namespace
} // namespace BizTest
