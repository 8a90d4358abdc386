/*
 * Checks how long the back button controller lives and what the back key does in each project
 * state. The first group asks for the singleton directly and counts plug-in calls made to the
 * activity. The second writes a project, forces the navigator into a state, enables or disables
 * the controller, then sends an Escape press through the input subsystem. Its results are read
 * from two places: the recorded "moveTaskToBack" calls and the navigator's state afterwards.
 */
#include "EngineTest.h"

#include "src/app/BackButtonController.h"

#include "engine/core/GameObject.h"
#include "engine/native/NativePlugins.h"

namespace {

using PelkApp::BackButtonController;

class BackButtonTest : public Support::EngineTest {};

TEST_F(BackButtonTest, OneControllerForTheRunAndNoneOnceQuitting) {
    BackButtonController* controller = BackButtonController::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(BackButtonController::Instance(), controller);
    EXPECT_EQ(controller->GetGameObject()->Name(), "BackButtonController");
    EXPECT_EQ(controller->GetGameObject()->GetScene().Name(), "DontDestroyOnLoad");
    EXPECT_FALSE(controller->ShouldEnable());
    // Shutdown alone leaves the existing instance available. Destroying it afterwards shows that,
    // once quitting, no replacement is created and Instance() gives null.
    Host().Shutdown();
    EXPECT_EQ(BackButtonController::Instance(), controller);
    Engine::Object::DestroyImmediate(controller->GetGameObject());
    EXPECT_EQ(BackButtonController::Instance(), nullptr);
}

TEST_F(BackButtonTest, MovingToTheBackgroundAsksTheActivity) {
    BackButtonController::MoveAppToBackground();
    EXPECT_EQ(Engine::NativePlugins::Get().CountCalls(Engine::NativePlugins::ActivityClass, "moveTaskToBack"), 1u);
}

} // namespace

#include "ShellTest.h"

#include "src/app/project/ProjectNavigator.h"

#include "engine/input/InputSubsystem.h"

namespace ShellTest {
namespace {

using PelkApp::Project::ProjectNavigator;
using PelkApp::Project::ProjectNavigatorState;

class BackKeyTest : public ShellFixture {
public:
    // Press and release each get a frame of their own, so the key is up again before the next case
    // of the loop presses it.
    void PressBack() {
        Engine::InputSubsystem::Current().Key(Engine::KeyCode::Escape, true);
        Step();
        Engine::InputSubsystem::Current().Key(Engine::KeyCode::Escape, false);
        Step();
    }
    size_t MovedToBack() {
        return Engine::NativePlugins::Get().CountCalls(Engine::NativePlugins::ActivityClass, "moveTaskToBack");
    }
};

// In the project of a single content the back key leaves the app; in one of several, or in a content, it goes back
// to the project; it does nothing before it is enabled.
TEST_F(BackKeyTest, TheBackKeyInTheProjectAndInAContent) {
    WritePlainScene("Boot");
    WritePlainScene("Title");
    WritePlainScene("Other");
    struct Case {
        int contents;
        ProjectNavigatorState state;
        bool enabled;
        size_t movedToBack;
        ProjectNavigatorState after;
    };
    for (const Case& c : {Case{1, ProjectNavigatorState::Project, true, 1, ProjectNavigatorState::Project},
                          Case{1, ProjectNavigatorState::Project, false, 0, ProjectNavigatorState::Project},
                          Case{2, ProjectNavigatorState::Project, true, 0, ProjectNavigatorState::Project},
                          Case{1, ProjectNavigatorState::Content, true, 0, ProjectNavigatorState::NavigateToProject}}) {
        SCOPED_TRACE(testing::Message() << c.contents << " contents, " << ProjectNavigator::StateName(c.state));
        WriteProject(c.contents, Engine::Format(R"(, "m_MainScene": {{"Guid": "{0}"}},
            "m_NavigateToProjectScene": {{"Guid": "{1}"}})",
                                                TitleGuid, OtherGuid));
        // The recorder adds up calls across the loop, so it is emptied here to make each count
        // belong to one case.
        Engine::NativePlugins::Get().ClearCalls();
        ProjectNavigator::Init();
        // Set after Init so that the key press meets the state of the case rather than the one
        // Init leaves. With two contents in the Project state, the press neither moves the app
        // back nor changes the state.
        ProjectNavigator::Instance()->SetState(c.state);
        PelkApp::BackButtonController::Instance()->SetShouldEnable(c.enabled);
        PressBack();
        EXPECT_EQ(MovedToBack(), c.movedToBack);
        EXPECT_EQ(ProjectNavigator::Instance()->State(), c.after);
    }
}

} // namespace
} // namespace ShellTest
