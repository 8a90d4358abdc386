/*
 * Boots the shell through a scene whose controller is a tracing subclass, and checks what the
 * first frame sets up and when it leaves for the intro. SetUp writes the resource map and
 * templates, WriteBoot writes the scene that names the subclass, and BootWith loads it; the
 * services then start on the first Step. Order is read from two records: the call trace, written
 * by the subclass, and the list of native plug-in calls. The templates and the scene must be on
 * disk before BootWith, so the tests that vary them do so first.
 */
#include "ShellTest.h"

#include "src/app/BackButtonController.h"
#include "src/app/BootstrapSceneController.h"
#include "src/biz/AnalyticsController.h"
#include "src/biz/Controller.h"
#include "src/biz/ImmersiveModeUtil.h"

#include "engine/core/Application.h"
#include "engine/data/Reflect.h"

#include <algorithm>

namespace ShellTest {

// Registers an observer that writes each event into the trace with the plug-in calls made before it.
class TracingBoot : public PelkApp::BootstrapSceneController, public PelkBiz::IAnalyticsObserver {
public:
    int Priority() const override { return 0; }
    // The number of plug-in calls so far places the event among the native calls. An event that
    // reached this observer would add a trace entry, and the exact comparison in the start test
    // would fail.
    void OnTrackEvent(const std::string& eventName, PelkBiz::AnalyticsEventInfo&) override {
        Support::CallTrace::Record("track " + eventName + " after " +
                                   std::to_string(ShellFixture::NativeCalls().size()) + " plug-in calls");
    }

protected:
    // The frame rate is written at the moment of registration, so "register at 60 fps" also proves
    // that the rate was set before the observers were asked for.
    void OnRegisterAnalyticsObservers() override {
        Support::CallTrace::Record("register at " + std::to_string(Engine::Application::TargetFrameRate()) + " fps");
        PelkBiz::AnalyticsController::AddObserver(this);
    }
};

} // namespace ShellTest

// Gives the class the name by which the boot scene's JSON asks for it as a component.
ENGINE_TYPE(ShellTest::TracingBoot, "ShellTest.TracingBoot") {
    type.Base<PelkApp::BootstrapSceneController>();
}

namespace ShellTest {
namespace {

using PelkApp::BootstrapSceneController;

class BootTest : public ShellFixture {
public:
    void SetUp() override {
        ShellFixture::SetUp();
        // The map ties the template's Guid to the resource path "Analytics"; the template written
        // next carries the same Guid in its body.
        WriteSettings("Resources/ResourceMap.settings", "00000000000000000000000000005f02",
                      "PelkCore.Resources.ResourceMap",
                      Engine::Format(R"("m_Values": [{{"AssetPath": "Assets/Resources/Analytics.template",
                          "Guid": "{0}", "AssetBundleName": "", "ResourcePath": "Analytics"}}])",
                                     BootstrapSceneController::AnalyticsTemplateGuid));
        Write("Resources/Analytics.template", Engine::Format(R"({{"guid": "{0}", "root": {{"name": "Analytics",
                  "components": [{{"type": "PelkBiz.AnalyticsController"}}]}}}})",
                                                             BootstrapSceneController::AnalyticsTemplateGuid));
        Write("Resources/PelkBiz.template", R"({"guid": "00000000000000000000000000005f03", "root": {"name": "PelkBiz",
                  "components": [{"type": "PelkBiz.Controller"}]}})");
        WritePlainScene("Intro");
    }

    // The doubled braces come out as single ones after formatting; {0} and {1} take the intro's
    // Guid and a JSON boolean, which is why the flag is spelled out as text.
    void WriteBoot(bool canNavigate) {
        WriteScene("Boot", Engine::Format(R"({{"name": "BootRoot", "components": [{{"type": "ShellTest.TracingBoot",
                       "fields": {{"NextScene": {{"Guid": "{0}"}}, "CanNavigateToNextScene": {1}}}}}]}})",
                                          IntroGuid, canNavigate ? "true" : "false"));
    }

    // Null when the boot scene has no controller or one of another type, hence the assertion
    // before its first use in the start test.
    BootstrapSceneController* BootController() {
        return dynamic_cast<BootstrapSceneController*>(Navigator()->GetSceneController(Boot()));
    }
};

TEST_F(BootTest, StartsTheServicesInOrderAndLeavesForTheIntroInTheFrameItStarts) {
    WriteBoot(true);
    BootWith("Boot");
    // Set after booting, so the 60 expected below can come only from the first Step.
    Engine::Application::SetTargetFrameRate(-1);
    ASSERT_NE(BootController(), nullptr);
    EXPECT_EQ(CurrentSceneName(), "Boot");
    Engine::NativePlugins::Get().ClearCalls();

    Step();
    EXPECT_EQ(Engine::Application::TargetFrameRate(), 60);
    // The observers were registered before analytics started; "App Started" goes out without consulting them.
    // Immersive mode came before the overlay.
    EXPECT_EQ(Support::CallTrace::Entries(), (std::vector<std::string>{"register at 60 fps"}));
    const std::vector<std::string> calls = NativeCalls();
    // Gives the position of the first matching call, or calls.size() when there is none. The
    // assertion below therefore proves that immersive mode was activated at all before its
    // position is compared with the web view's.
    const auto at = [&](const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) - calls.begin();
    };
    ASSERT_LT(at("com.tovrel.pelkbiz.Immersive.activateImmersiveMode"), static_cast<long>(calls.size()));
    EXPECT_LT(at("com.tovrel.pelkbiz.Immersive.activateImmersiveMode"),
              at("com.tovrel.pelkbiz.PromoWebView.initializeWebView"));
    ASSERT_NE(PelkBiz::AnalyticsController::Instance(), nullptr);
    EXPECT_EQ(PelkBiz::AnalyticsController::AppLaunchCounter(), 1);
    ASSERT_NE(PelkBiz::Controller::Instance(), nullptr);
    EXPECT_EQ(PelkBiz::Controller::Instance()->State(), PelkBiz::ControllerState::Started);
    EXPECT_TRUE(PelkApp::BackButtonController::Instance()->ShouldEnable());

    // The navigation began in the boot's first frame: no transitions of its own, the boot root unloaded.
    EXPECT_TRUE(Navigator()->IsBusy());
    EXPECT_EQ(Navigator()->TargetScene(), Intro());
    // A Ref turns false once its object is destroyed, so it can be tested after the scene is gone,
    // when a raw pointer would dangle.
    const Engine::Ref<Engine::GameObject> bootRoot = BootController()->GetGameObject();
    ASSERT_TRUE(StepUntil([&] { return Navigator()->IsReady(); }));
    EXPECT_EQ(CurrentSceneName(), "Intro");
    Step();
    EXPECT_FALSE(bootRoot);
    // Immersive mode again before the navigation.
    EXPECT_EQ(Engine::NativePlugins::Get().CountCalls(PelkBiz::ImmersiveModeUtil::PluginClass,
                                                      PelkBiz::ImmersiveModeUtil::PluginMethod),
              2u);
}

TEST_F(BootTest, WaitsWhileItMayNotNavigate) {
    WriteBoot(false);
    BootWith("Boot");
    Step(5);
    EXPECT_TRUE(Navigator()->IsReady());
    EXPECT_EQ(CurrentSceneName(), "Boot");
    EXPECT_FALSE(PelkApp::BackButtonController::Instance()->ShouldEnable());
    // Five frames have passed without leaving. Raising the flag is enough for the next frame to
    // start the navigation and enable the back button, so the controller keeps checking it.
    BootController()->SetCanNavigateToNextScene(true);
    Step();
    EXPECT_TRUE(Navigator()->IsBusy());
    EXPECT_TRUE(PelkApp::BackButtonController::Instance()->ShouldEnable());
    ASSERT_TRUE(StepUntil([&] { return Navigator()->IsReady(); }));
    EXPECT_EQ(CurrentSceneName(), "Intro");
}

TEST_F(BootTest, WithoutTheAnalyticsTemplateItLogsAndGoesOn) {
    // SetUp has already written both templates, so they are taken away before the boot looks for
    // them.
    std::filesystem::remove(Root() / "Resources/Analytics.template");
    std::filesystem::remove(Root() / "Resources/PelkBiz.template");
    WriteBoot(true);
    BootWith("Boot");
    Step();
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "Could not load asset from resources: resource path = Analytics"), 1u);
    EXPECT_EQ(PelkBiz::AnalyticsController::Instance(), nullptr);
    // The launch is counted even though no analytics controller exists.
    EXPECT_EQ(PelkBiz::AnalyticsController::AppLaunchCounter(), 1);
    EXPECT_EQ(PelkBiz::Controller::Instance(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return Navigator()->IsReady(); }));
    EXPECT_EQ(CurrentSceneName(), "Intro");
}

TEST_F(BootTest, ResetNamesTheIntroThroughTheSceneMap) {
    WriteBoot(true);
    BootWith("Boot");
    BootstrapSceneController* boot = BootController();
    // Cleared first, because WriteBoot already put the intro here and the check would otherwise
    // pass without Reset doing anything.
    boot->SetNextScene({});
    boot->Reset();
    EXPECT_EQ(boot->NextScene(), Intro());
}

} // namespace
} // namespace ShellTest
