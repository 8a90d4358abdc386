/*
 * Boots small projects from scene files written by the tests and checks how the observer adds the
 * current scene to an exit event. The first test hands event records straight to the observer. The
 * second creates it from a template beside the analytics controller, pauses the runtime and reads
 * the outcome through a recorder registered as a further observer.
 */
#include "ShellTest.h"

#include "src/app/analytics/AppExitObserver.h"
#include "src/biz/AnalyticsController.h"
#include "src/core/resources/ResourceReference.h"

#include "engine/core/GameObject.h"

namespace ShellTest {
namespace {

using PelkApp::Analytics::AppExitObserver;

class AppExitTest : public ShellFixture {};

TEST_F(AppExitTest, OnlyAppExitGainsTheScene) {
    WritePlainScene("Boot");
    BootWith("Boot");
    auto* observer = Engine::GameObject::Create("Observer")->AddComponent<AppExitObserver>();
    PelkBiz::AnalyticsEventInfo exit{{"Duration", 3}};
    observer->OnTrackEvent("App Exit", exit);
    EXPECT_EQ(exit.at("Scene"), "Assets/Project/Scenes/Boot.scene");
    EXPECT_EQ(exit.at("Duration"), 3);
    // Starts empty, so anything the observer added to an event of another name would show.
    PelkBiz::AnalyticsEventInfo other;
    observer->OnTrackEvent("App Started", other);
    EXPECT_TRUE(other.empty());

    // In a project of one content only the scene's name is told; with several, the whole path.
    for (int contents : {1, 2}) {
        // The project is rewritten under the same running observer, so the number of contents has
        // to be looked up at each event: 1 gives "Boot", 2 gives the full path.
        WriteProject(contents);
        PelkBiz::AnalyticsEventInfo info;
        observer->OnTrackEvent("App Exit", info);
        EXPECT_EQ(info.at("Scene"), std::string(contents == 1 ? "Boot" : "Assets/Project/Scenes/Boot.scene"));
    }
}

// Keeps the properties of the events it sees last.
class Recorder : public Engine::Behaviour, public PelkBiz::IAnalyticsObserver {
public:
    // The high number places it after the observer under test, whose "Scene" entry must already be
    // there when this one reads it.
    int Priority() const override { return 1000; }
    void OnTrackEvent(const std::string& eventName, PelkBiz::AnalyticsEventInfo& eventInfo) override {
        // Other events are skipped because at() throws when the key is missing.
        if (eventName == "App Exit") m_Scene = eventInfo.at("Scene").get<std::string>();
    }
    std::string m_Scene;
};

// On the analytics object, the observer names the scene the app was left in when it pauses.
TEST_F(AppExitTest, TheAnalyticsTemplatesObserverReportsTheSceneAtPause) {
    // The guid ties three places together: this map entry, the template file and the reference
    // passed to Init must all carry the same one.
    WriteSettings("Resources/ResourceMap.settings", "00000000000000000000000000005f02",
                  "PelkCore.Resources.ResourceMap",
                  R"("m_Values": [{"AssetPath": "Assets/Resources/Analytics.template",
                      "Guid": "00000000000000000000000000005f21", "AssetBundleName": "", "ResourcePath": "Analytics"}])");
    Write("Resources/Analytics.template", R"({"guid": "00000000000000000000000000005f21", "root": {"name": "Analytics",
        "components": [{"type": "PelkBiz.AnalyticsController"}, {"type": "PelkApp.Analytics.AppExitObserver"}]}})");
    WritePlainScene("Title");
    BootWith("Title");
    PelkCore::Resources::ResourceReference reference;
    reference.SetGuid("00000000000000000000000000005f21");
    PelkBiz::AnalyticsController::Init(reference);
    auto* recorder = Engine::GameObject::Create("Recorder")->AddComponent<Recorder>();
    PelkBiz::AnalyticsController::AddObserver(recorder);
    Step(3);
    GetRuntime().SetPaused(true);
    // The scene is checked only after one more frame has run with the pause set.
    Step();
    EXPECT_EQ(recorder->m_Scene, "Assets/Project/Scenes/Title.scene");
}

} // namespace
} // namespace ShellTest
