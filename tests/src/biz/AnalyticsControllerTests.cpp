#include "MapTest.h"

#include "src/biz/AnalyticsController.h"
#include "src/core/resources/ResourceReference.h"
#include "src/navigation/SceneController.h"
#include "src/navigation/SceneNavigator.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Reflect.h"
#include "engine/data/StoredSettings.h"

namespace BizTest {

// Adds "<label>" to the "Trail" property of each event (so the order of the observers shows).
class TrailObserver : public Engine::Behaviour, public PelkBiz::IAnalyticsObserver {
public:
    std::string m_Label;
    int m_Priority = 0;

    int Priority() const override { return m_Priority; }
    void OnTrackEvent(const std::string&, PelkBiz::AnalyticsEventInfo& eventInfo) override {
        eventInfo["Trail"] =
            eventInfo["Trail"].is_string() ? eventInfo["Trail"].get<std::string>() + " " + m_Label : m_Label;
    }
};

} // namespace BizTest

ENGINE_TYPE(BizTest::TrailObserver, "BizTest.TrailObserver") {
    type.Base<Engine::Behaviour>().Field("m_Label", &Self::m_Label).Field("m_Priority", &Self::m_Priority);
}

namespace BizTest {
namespace {

using PelkBiz::AnalyticsController;

constexpr const char* TemplateGuid = "0000000000000000000000000000a0a1";

struct Tracked {
    std::string name;
    PelkBiz::AnalyticsEventInfo info;
};

// The analytics template carries two observers (priorities 5 and -1); the current scene's root one (2).
class AnalyticsTest : public Support::MapTest {
public:
    void SetUp() override {
        MapTest::SetUp();
        WriteSettings("Resources/ResourceMap.settings", "0000000000000000000000000000a0f1",
                      "PelkCore.Resources.ResourceMap",
                      std::string(R"("m_Values": [{"AssetPath": "Assets/Resources/Analytics.template", "Guid": ")") +
                          TemplateGuid + R"(", "AssetBundleName": "", "ResourcePath": "Analytics"}])");
        Write("Resources/Analytics.template", std::string(R"({"guid": ")") + TemplateGuid +
                                                  R"(", "root": {"name": "Analytics", "components": [
                {"type": "PelkBiz.AnalyticsController"},
                {"type": "BizTest.TrailObserver", "fields": {"m_Label": "late", "m_Priority": 5}},
                {"type": "BizTest.TrailObserver", "fields": {"m_Label": "early", "m_Priority": -1}}]}})");
        WriteSettings(
            "Resources/SceneMap.settings", "0000000000000000000000000000a0f2", "PelkCore.Scenes.SceneMap",
            R"("Values": [{"AssetPath": "Assets/Scenes/Home.scene", "Guid": "0000000000000000000000000000a0c1"}])");
        Write("Scenes/Home.scene", R"({"guid": "0000000000000000000000000000a0c2", "roots": [{"name": "HomeRoot",
            "components": [{"type": "PelkNavigation.SceneController"},
                           {"type": "BizTest.TrailObserver", "fields": {"m_Label": "scene", "m_Priority": 2}}]}]})");
    }

    AnalyticsController* Init() {
        PelkCore::Resources::ResourceReference reference;
        reference.SetGuid(TemplateGuid);
        AnalyticsController::Init(reference);
        AnalyticsController* controller = AnalyticsController::Instance();
        if (controller)
            controller->OnEventTracked().Add([this](const std::string& name, const PelkBiz::AnalyticsEventInfo& info) {
                m_Tracked.push_back({name, info});
            });
        return controller;
    }

    std::vector<Tracked> m_Tracked;
};

TEST_F(AnalyticsTest, InitMakesTheControllerFromItsTemplateAndCountsTheLaunch) {
    Engine::StoredSettings::SetInt(AnalyticsController::LaunchCountKey, 4);
    std::vector<Tracked> started;
    PelkCore::Resources::ResourceReference reference;
    reference.SetGuid(TemplateGuid);
    AnalyticsController::Init(reference);
    AnalyticsController* controller = AnalyticsController::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->GetGameObject()->Name(), "Analytics(Clone)");
    EXPECT_EQ(controller->GetGameObject()->GetScene().Name(), "DontDestroyOnLoad");
    EXPECT_EQ(Engine::StoredSettings::GetInt(AnalyticsController::LaunchCountKey), 5);
    EXPECT_TRUE(controller->IsTimed("App Exit"));
    // A second Init keeps the first controller.
    AnalyticsController::Init(reference);
    EXPECT_EQ(AnalyticsController::Instance(), controller);
    EXPECT_EQ(Engine::StoredSettings::GetInt(AnalyticsController::LaunchCountKey), 5);
}

TEST_F(AnalyticsTest, ObserversAddTheirPropertiesInAscendingPriority) {
    Engine::SceneManager::LoadScene("Scenes/Home", Engine::LoadSceneMode::Single);
    ASSERT_NE(PelkNavigation::SceneNavigator::Instance()->CurrentSceneController(), nullptr);
    AnalyticsController* controller = Init();
    auto* registered = Engine::GameObject::Create("Registered")->AddComponent<TrailObserver>();
    registered->m_Label = "registered";
    registered->m_Priority = 2;
    AnalyticsController::RegisterObserver(registered);
    AnalyticsController::RegisterObserver(registered);

    controller->TrackEvent("Tap", {{"Where", "start"}});
    ASSERT_EQ(m_Tracked.size(), 1u);
    EXPECT_EQ(m_Tracked[0].name, "Tap");
    EXPECT_EQ(m_Tracked[0].info.at("Where"), "start");
    // Ties keep the order of discovery: the analytics object, the scene root, the registry.
    EXPECT_EQ(m_Tracked[0].info.at("Trail"), "early scene registered late");

    AnalyticsController::UnregisterObserver(registered);
    Engine::Object::DestroyImmediate(registered->GetGameObject());
    controller->TrackEvent("Tap");
    EXPECT_EQ(m_Tracked.back().info.at("Trail"), "early scene late");
}

TEST_F(AnalyticsTest, AppExitIsTrackedAtQuitWithItsDuration) {
    AnalyticsController* controller = Init();
    Step(30);
    Host().Shutdown();
    ASSERT_FALSE(m_Tracked.empty());
    EXPECT_EQ(m_Tracked.back().name, "App Exit");
    EXPECT_NEAR(m_Tracked.back().info.at("Duration").get<double>(), 0.5, 0.02);
    EXPECT_FALSE(controller->IsTimed("App Exit"));
}

TEST_F(AnalyticsTest, AMissingTemplateIsLoggedAndABareControllerStandsIn) {
    std::filesystem::remove(Root() / "Resources/Analytics.template");
    AnalyticsController* controller = Init();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "Could not load the analytics object template"), 1u);
    controller->TrackEvent("Tap");
    EXPECT_EQ(m_Tracked.back().info.count("Trail"), 0u);
}

} // namespace
} // namespace BizTest
