/*
 * Connects a home button to a callback and carries out the return to the project. WireHomeButton
 * replaces the button's action, and controllers call NavigateToProject from their click handlers.
 */
#include "src/family/shared/ProjectHome.h"

#include "src/app/HomeButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Family {

void ProjectHome::WireHomeButton(PelkNavigation::SceneController& controller, std::function<void()> click) {
    if (PelkApp::HomeButton* button = controller.GetComponentInChildren<PelkApp::HomeButton>())
        button->Action = std::move(click);
}

bool ProjectHome::NavigateToProject(PelkApp::Project::ProjectNavigator* navigator) {
    if (!navigator) {
        Engine::Log::Warning("Home button: there is no project navigator to go back to the project");
        return false;
    }
    // The attempt itself is the test; the state is read only after a refusal, to explain it in the
    // log.
    if (navigator->TryNavigateToProject()) return true;
    Engine::Log::Warning(std::string("Home button: the project navigator cannot go back to the project now (state ") +
                             PelkApp::Project::ProjectNavigator::StateName(navigator->State()) + ")",
                         navigator);
    return false;
}

} // namespace Family
