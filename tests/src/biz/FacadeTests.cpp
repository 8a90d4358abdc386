/*
 * Drives the static scene hooks and web view events of the facade and checks what reaches the
 * controller behind them. The controller comes from an overlay template that a test writes as a
 * resource, so a test without that file sees a facade that does nothing. Hooks change the
 * controller's state, and handlers added through the facade run when the controller raises its web
 * view events. The template has to be written before the first hook or the first use of the
 * controller's instance. Results are read from the controller, the recorded plug-in calls and the
 * logs.
 */
#include "MapTest.h"

#include "src/biz/Controller.h"
#include "src/biz/Facade.h"
#include "src/biz/Native.h"

#include "engine/core/GameObject.h"
#include "engine/native/NativePlugins.h"

#include <atomic>
#include <thread>
#include <vector>

namespace {

using PelkBiz::Controller;
using PelkBiz::ControllerState;
using PelkBiz::Facade;

class FacadeTest : public Support::MapTest {
public:
    // The bridge component sits on a child object, not beside the controller, so both objects are
    // needed before the web view start can be recorded.
    void WriteOverlay() {
        Write("Resources/PelkBiz.template", R"({"guid": "0000000000000000000000000000b1a1", "root": {"name": "Overlay",
            "components": [{"type": "PelkBiz.Controller"}], "children": [{"name": "Native",
            "components": [{"type": "PelkBiz.Native"}]}]}})");
    }
    // Each web view start leaves one entry in the recorded plug-in calls, so this count shows
    // whether the overlay started and whether it started again.
    size_t WebViewStarts() {
        return Engine::NativePlugins::Get().CountCalls(PelkBiz::Native::PromoWebViewClass, "initializeWebView");
    }
};

class Listener {
public:
    void WillAppear() { ++willAppear; }
    void DidDisappear() { ++didDisappear; }
    int willAppear = 0;
    int didDisappear = 0;
};

TEST_F(FacadeTest, WithoutTheOverlayTemplateNothingHappens) {
    Facade::OnApplicationStart();
    Facade::OnSceneWillAppear(true);
    Facade::OnSceneDidAppear(true);
    Facade::OnSceneWillDisappear(true);
    Facade::OnSceneDidDisappear(true);
    EXPECT_EQ(Controller::Instance(), nullptr);
    EXPECT_EQ(Engine::Object::FindObjectOfType<Controller>(true), nullptr);
    EXPECT_EQ(WebViewStarts(), 0u);
    // The events take nothing: there is no overlay to raise them.
    Listener listener;
    // Add returns an invalid connection and Remove returns false, so a caller can tell that
    // nothing was attached. Neither logs.
    EXPECT_FALSE(Facade::OnWebViewWillAppear.Add(&listener, &Listener::WillAppear).Valid());
    EXPECT_FALSE(Facade::OnWebViewDidDisappear.Remove(&listener, &Listener::DidDisappear));
    EXPECT_EQ(Logs().size(), 0u);
}

TEST_F(FacadeTest, TheOverlayStartsOnceAndFollowsTheHostScene) {
    WriteOverlay();
    Facade::OnApplicationStart();
    // The second start must change nothing: the web view count below stays at 1.
    Facade::OnApplicationStart();
    Controller* controller = Controller::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->State(), ControllerState::Started);
    EXPECT_EQ(WebViewStarts(), 1u);
    EXPECT_EQ(controller->GetGameObject()->GetScene().Name(), "DontDestroyOnLoad");

    struct Step {
        void (*call)(bool);
        ControllerState state;
    };
    // The fourth step goes back from SceneWillDisappear to SceneDidAppear, as when a scene is
    // about to go but stays. The state follows the latest hook, with no fixed order between them.
    for (const Step& step : {Step{&Facade::OnSceneWillAppear, ControllerState::SceneWillAppear},
                             Step{&Facade::OnSceneDidAppear, ControllerState::SceneDidAppear},
                             Step{&Facade::OnSceneWillDisappear, ControllerState::SceneWillDisappear},
                             Step{&Facade::OnSceneDidAppear, ControllerState::SceneDidAppear},
                             Step{&Facade::OnSceneDidDisappear, ControllerState::SceneDidDisappear}}) {
        step.call(false);
        EXPECT_EQ(controller->State(), step.state);
    }
    EXPECT_EQ(WebViewStarts(), 1u);
    // An overlay with nothing but its controller and bridge: the other parts' steps are skipped, quietly.
    EXPECT_EQ(Logs().size(), 0u);
}

// No start hook is called here. The scene hook creates the overlay itself, starts the web view
// once, and still ends in the state of that hook rather than in Started.
TEST_F(FacadeTest, TheSceneHooksStartAnOverlayThatHasNotStarted) {
    WriteOverlay();
    Facade::OnSceneDidAppear(false);
    ASSERT_NE(Controller::Instance(), nullptr);
    EXPECT_EQ(Controller::Instance()->State(), ControllerState::SceneDidAppear);
    EXPECT_EQ(WebViewStarts(), 1u);
}

TEST_F(FacadeTest, ATemplateWithoutTheControllerIsAnError) {
    Write("Resources/PelkBiz.template", R"({"guid": "0000000000000000000000000000b1a2", "root": {"name": "Overlay"}})");
    Facade::OnApplicationStart();
    EXPECT_EQ(Controller::Instance(), nullptr);
    // Here the template exists but is unusable, which is logged as an error, unlike a template
    // that is absent, which stays silent.
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "carries no PelkBiz.Controller"), 1u);
}

TEST_F(FacadeTest, WebViewHandlersAreAddedAndRemovedFromAnyThread) {
    WriteOverlay();
    // Asking for the instance is enough to create the overlay, as no facade hook has run in this
    // test. The handlers below then have a controller to attach to.
    ASSERT_NE(Controller::Instance(), nullptr);
    Listener listener;
    std::thread worker([&] {
        Facade::OnWebViewWillAppear.Add(&listener, &Listener::WillAppear);
        Facade::OnWebViewDidDisappear.Add(&listener, &Listener::DidDisappear);
    });
    // The listener's counters are plain ints, so the worker must be done before the events are
    // raised and the counters read.
    worker.join();
    Controller::Instance()->InvokeOnWebViewWillAppear("");
    Controller::Instance()->InvokeOnWebViewDidDisappear("");
    EXPECT_EQ(listener.willAppear, 1);
    EXPECT_EQ(listener.didDisappear, 1);
    // A handler is removed by the same object and method it was added with, so the connection that
    // Add returned need not be kept.
    Facade::OnWebViewWillAppear.Remove(&listener, &Listener::WillAppear);
    Facade::OnWebViewDidDisappear.Remove(&listener, &Listener::DidDisappear);
    EXPECT_EQ(Controller::Instance()->OnWebViewWillAppear().Count(), 0u);
    Controller::Instance()->InvokeOnWebViewWillAppear("");
    EXPECT_EQ(listener.willAppear, 1);

    // Many threads adding at once lose nothing: every add and remove is taken under the facade's lock.
    std::atomic<int> raised = 0;
    std::vector<std::thread> adders;
    // Sized up front so that no thread makes the vector grow. Each thread writes its own range of
    // slots, t * 50 to t * 50 + 49: thread 3 fills 150 to 199.
    std::vector<Engine::EventConnection> connections(8 * 50);
    for (int t = 0; t < 8; ++t)
        adders.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i)
                connections[static_cast<size_t>(t * 50 + i)] = Facade::OnWebViewDidDisappear.Add([&] { ++raised; });
        });
    for (std::thread& adder : adders)
        adder.join();
    // 8 threads with 50 adds each make 400 handlers. A lost add would lower this count, and one
    // raise must then run each handler once.
    EXPECT_EQ(Controller::Instance()->OnWebViewDidDisappear().Count(), 400u);
    Controller::Instance()->InvokeOnWebViewDidDisappear("");
    EXPECT_EQ(raised, 400);
    // Each Remove must return true, which also proves that the 400 connections are distinct and
    // valid.
    for (const auto& connection : connections)
        EXPECT_TRUE(Facade::OnWebViewDidDisappear.Remove(connection));
    EXPECT_EQ(Controller::Instance()->OnWebViewDidDisappear().Count(), 0u);
}

} // namespace
