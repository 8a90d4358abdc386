/*
 * Checks when the home button appears and when going home may leave a content. The fixture writes
 * three plain scenes and a project, then builds a handler whose button sits in a child object. The
 * tests drive two navigators from there: the scene navigator, which carries out the scene changes,
 * and the project navigator, whose state decides whether the button shows and whether a way back
 * is accepted. The project navigator is reached through Instance(), so a test and its handler see
 * the same state.
 */
#include "ShellTest.h"

#include "src/app/HomeButton.h"
#include "src/app/ProjectHomeButtonHandler.h"
#include "src/app/project/ProjectNavigator.h"
#include "src/touch/TouchArea.h"
#include "src/touch/TouchAreaObserver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace ShellTest {
namespace {

using PelkApp::HomeButton;
using PelkApp::ProjectHomeButtonHandler;
using PelkApp::Project::ProjectNavigator;
using PelkApp::Project::ProjectNavigatorState;

// A handler with a bare home button below it (a touch area and its observer, no icons).
class HomeHandlerTest : public ShellFixture {
public:
    void SetUp() override {
        ShellFixture::SetUp();
        WritePlainScene("Boot");
        WritePlainScene("Title");
        WritePlainScene("Other");
        WriteProject(
            1, Engine::Format(R"(, "m_MainScene": {{"Guid": "{0}"}}, "m_NavigateToProjectScene": {{"Guid": "{1}"}})",
                              TitleGuid, OtherGuid));
    }

    // The root stays inactive while it is put together, so the handler first becomes active with
    // CalledManually set and the button already below it. Activated earlier, it would start with
    // the default flag and no button to find.
    ProjectHomeButtonHandler* Make(bool calledManually = false) {
        Engine::GameObject* root = Engine::GameObject::Create("Handler");
        root->SetActive(false);
        auto* handler = root->AddComponent<ProjectHomeButtonHandler>();
        handler->CalledManually = calledManually;
        Engine::GameObject* button = Engine::GameObject::Create("HomeButton");
        button->GetTransform()->SetParent(root->GetTransform(), false);
        button->AddComponent<PelkTouch::TouchArea>();
        button->AddComponent<PelkTouch::TouchAreaObserver>();
        button->AddComponent<HomeButton>();
        root->SetActive(true);
        return handler;
    }
};

TEST_F(HomeHandlerTest, StartsHiddenAndShowsASecondAfterTheNavigatorIdles) {
    BootWith("Boot");
    // The scene navigator busy for half a second: the navigator counts as busy in a content.
    ProjectNavigator::Instance()->SetState(ProjectNavigatorState::Content);
    // The slow transition out keeps the scene navigator busy while the handler is made, so the
    // hidden state below is seen before the delay can begin.
    auto* out = Engine::GameObject::Create("Slow")->AddComponent<SlowTransition>();
    Navigator()->NavigateToScene(Other(), out, nullptr, nullptr, true, false);
    ASSERT_TRUE(ProjectNavigator::Instance()->IsBusy());

    ProjectHomeButtonHandler* handler = Make();
    HomeButton* button = handler->GetHomeButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->State(), HomeButton::States::Hidden);
    EXPECT_TRUE(button->StartHidden);
    ASSERT_TRUE(StepUntil([] { return !ProjectNavigator::Instance()->IsBusy(); }));
    // The clock starts once the navigator is idle. The button has to follow HomeButtonShowDelay
    // later, give or take 0.05 s, which is three frames of 1/60 s.
    const float idle = Engine::Time::Time();
    ASSERT_TRUE(StepUntil([&] { return button->State() == HomeButton::States::Showing; }, 120));
    EXPECT_NEAR(Engine::Time::Time() - idle, ProjectHomeButtonHandler::HomeButtonShowDelay, 0.05f);
    EXPECT_TRUE(static_cast<bool>(button->Action));
}

TEST_F(HomeHandlerTest, WithoutAProjectNavigatorOrWhenCalledManuallyItWaits) {
    ProjectHomeButtonHandler* handler = Make();
    // Long enough to outlast the show delay, so a button still hidden here is waiting and not
    // merely late.
    Step(90);
    EXPECT_EQ(handler->GetHomeButton()->State(), HomeButton::States::Hidden);

    ProjectNavigator::Init();
    ProjectHomeButtonHandler* manual = Make(true);
    Step(90);
    EXPECT_EQ(manual->GetHomeButton()->State(), HomeButton::States::Hidden);
    // With CalledManually set, the wait begins at this call and not when the handler becomes
    // active.
    manual->InitHomeButton();
    Step(70);
    EXPECT_EQ(manual->GetHomeButton()->State(), HomeButton::States::Showing);
}

TEST_F(HomeHandlerTest, GoingBackOnlyFromAContentOrTheErrorSceneWhileIdle) {
    BootWith("Boot");
    ProjectNavigator* navigator = ProjectNavigator::Instance();
    ProjectHomeButtonHandler* handler = Make(true);
    int willNavigate = 0;
    handler->OnWillNavigateToProject().Add([&] { ++willNavigate; });
    struct Case {
        ProjectNavigatorState state;
        bool goes;
    };
    for (const Case& c :
         {Case{ProjectNavigatorState::Project, false}, Case{ProjectNavigatorState::NavigateToContent, false},
          Case{ProjectNavigatorState::Content, true}, Case{ProjectNavigatorState::Error, true}}) {
        SCOPED_TRACE(ProjectNavigator::StateName(c.state));
        navigator->SetState(c.state);
        const int before = willNavigate;
        handler->NavigateToProject();
        EXPECT_EQ(willNavigate - before, c.goes ? 1 : 0);
        EXPECT_EQ(navigator->State(), c.goes ? ProjectNavigatorState::NavigateToProject : c.state);
        // An accepted way back is played to its end, so that the next case starts with an idle
        // navigator and is judged by its state alone.
        if (c.goes) {
            ASSERT_TRUE(StepUntil([&] { return navigator->State() == ProjectNavigatorState::Project; }));
        }
    }
    EXPECT_EQ(CurrentSceneName(), "Title");
}

} // namespace
} // namespace ShellTest
