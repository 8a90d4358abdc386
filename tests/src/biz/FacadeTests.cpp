#include "MapTest.h"

#include "src/biz/Controller.h"
#include "src/biz/Facade.h"

#include "engine/core/GameObject.h"
#include "engine/native/NativePlugins.h"

#include <thread>

namespace {

using PelkBiz::Controller;
using PelkBiz::Facade;
using PelkBiz::HostSceneState;

class FacadeTest : public Support::MapTest {
public:
    void WriteOverlay() {
        Write("Resources/PelkBiz.template", R"({"guid": "0000000000000000000000000000b1a1", "root": {"name": "Overlay",
            "components": [{"type": "PelkBiz.Controller"}]}})");
    }
    size_t WebViewStarts() {
        return Engine::NativePlugins::Get().CountCalls(Controller::WebViewClass, "initializeWebView");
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
    EXPECT_EQ(Logs().size(), 0u);
}

TEST_F(FacadeTest, TheOverlayStartsOnceAndFollowsTheHostScene) {
    WriteOverlay();
    Facade::OnApplicationStart();
    Facade::OnApplicationStart();
    Controller* controller = Controller::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->HasStarted());
    EXPECT_EQ(WebViewStarts(), 1u);
    EXPECT_EQ(controller->GetGameObject()->GetScene().Name(), "DontDestroyOnLoad");

    struct Step {
        void (*call)(bool);
        HostSceneState state;
        bool shown;
    };
    for (const Step& step : {Step{&Facade::OnSceneWillAppear, HostSceneState::WillAppear, false},
                             Step{&Facade::OnSceneDidAppear, HostSceneState::DidAppear, true},
                             Step{&Facade::OnSceneWillDisappear, HostSceneState::WillDisappear, false},
                             Step{&Facade::OnSceneDidAppear, HostSceneState::DidAppear, true},
                             Step{&Facade::OnSceneDidDisappear, HostSceneState::DidDisappear, false}}) {
        step.call(false);
        EXPECT_EQ(controller->SceneState(), step.state);
        EXPECT_EQ(controller->IsContentShown(), step.shown);
    }
    EXPECT_EQ(WebViewStarts(), 1u);
}

TEST_F(FacadeTest, TheSceneHooksStartAnOverlayThatHasNotStarted) {
    WriteOverlay();
    Facade::OnSceneWillAppear(false);
    ASSERT_NE(Controller::Instance(), nullptr);
    EXPECT_TRUE(Controller::Instance()->HasStarted());
    EXPECT_EQ(WebViewStarts(), 1u);
}

TEST_F(FacadeTest, ATemplateWithoutTheControllerIsAnError) {
    Write("Resources/PelkBiz.template", R"({"guid": "0000000000000000000000000000b1a2", "root": {"name": "Overlay"}})");
    Facade::OnApplicationStart();
    EXPECT_EQ(Controller::Instance(), nullptr);
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "carries no PelkBiz.Controller"), 1u);
}

TEST_F(FacadeTest, WebViewHandlersAreAddedAndRemovedFromAnyThread) {
    WriteOverlay();
    Listener listener;
    std::thread worker([&] {
        Facade::AddWebViewWillAppear(&listener, &Listener::WillAppear);
        Facade::AddWebViewDidDisappear(&listener, &Listener::DidDisappear);
    });
    worker.join();
    Controller::Instance()->WebViewWillAppear();
    Controller::Instance()->WebViewDidDisappear();
    EXPECT_EQ(listener.willAppear, 1);
    EXPECT_EQ(listener.didDisappear, 1);
    Facade::RemoveWebViewWillAppear(&listener, &Listener::WillAppear);
    Facade::RemoveWebViewDidDisappear(&listener, &Listener::DidDisappear);
    EXPECT_EQ(Facade::WebViewWillAppearCount(), 0u);
    Controller::Instance()->WebViewWillAppear();
    EXPECT_EQ(listener.willAppear, 1);
}

} // namespace
