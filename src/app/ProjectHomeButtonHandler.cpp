/*
 * Waits in a routine for the project navigator to go idle, then gives the child home button its
 * action and shows it. Start launches that routine unless CalledManually is set, in which case
 * other code has to call InitHomeButton. The action checks the navigator again when it fires,
 * since its state may have changed after the button appeared.
 */
#include "src/app/ProjectHomeButtonHandler.h"

#include "src/app/project/ProjectNavigator.h"

#include "engine/data/Reflect.h"
#include "engine/routine/NextFrame.h"
#include "engine/routine/Seconds.h"

ENGINE_TYPE(PelkApp::ProjectHomeButtonHandler, "PelkApp.ProjectHomeButtonHandler") {
    type.Base<Engine::Behaviour>()
        .Field("CalledManually", &Self::CalledManually)
        .Field("StartHidden", &Self::StartHidden)
        .Method("InitHomeButton", &Self::InitHomeButton);
}

namespace PelkApp {

using Project::ProjectNavigator;
using Project::ProjectNavigatorState;

HomeButton* ProjectHomeButtonHandler::GetHomeButton() {
    if (!m_HomeButton) m_HomeButton = GetComponentInChildren<HomeButton>();
    return m_HomeButton.Get();
}

// With StartHidden false the button keeps its own flags and visibility until the routine calls
// Show.
void ProjectHomeButtonHandler::Awake() {
    HomeButton* button = GetHomeButton();
    if (!button || !StartHidden) return;
    button->StartHidden = true;
    button->AutoShow = false;
    button->HideImmediate();
}

void ProjectHomeButtonHandler::Start() {
    if (!CalledManually) InitHomeButton();
}

void ProjectHomeButtonHandler::InitHomeButton() {
    StartRoutine(InitHomeButtonRoutine(), "init home button");
}

Engine::Routine ProjectHomeButtonHandler::InitHomeButtonRoutine() {
    if (!ProjectNavigator::Existing()) co_return;
    // Looked up again after every frame, so a navigator that disappears during the wait ends the
    // loop and no old pointer is used.
    while (ProjectNavigator* navigator = ProjectNavigator::Existing()) {
        if (!navigator->IsBusy()) break;
        co_await Engine::NextFrame();
    }
    if (!GetHomeButton()) co_return;
    co_await Engine::Seconds(HomeButtonShowDelay);
    // Fetched again after the delay: the button found before it may be gone by now.
    HomeButton* button = GetHomeButton();
    if (!button) co_return;
    // The action can outlive this handler, so it captures a Ref and tests it instead of using a
    // bare this.
    const Engine::Ref<ProjectHomeButtonHandler> self = this;
    button->Action = [self] {
        if (self) self->NavigateToProject();
    };
    button->Show();
}

void ProjectHomeButtonHandler::NavigateToProject() {
    ProjectNavigator* navigator = ProjectNavigator::Existing();
    if (!navigator || navigator->IsBusy()) return;
    if (navigator->State() != ProjectNavigatorState::Content && navigator->State() != ProjectNavigatorState::Error)
        return;
    // Raised after the checks, so listeners hear nothing of a touch that was dropped; the attempt
    // below can still be refused after they ran.
    m_OnWillNavigateToProject.Raise();
    // Called from a touch: the refusing form would throw out of the dispatch.
    navigator->TryNavigateToProject();
}

} // namespace PelkApp
