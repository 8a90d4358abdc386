/*
 * Registers the scene controller, wires its home button whenever the scene has come in, and turns
 * a click into a return to the project.
 */
#include "src/family/quenby/MainSceneController.h"

#include "src/family/shared/ProjectHome.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Quenby::MainSceneController, "Quenby.MainSceneController") {
    type.Base<PelkNavigation::SceneController>().Method("OnHomeButtonClick", &Self::OnHomeButtonClick);
}

namespace Quenby {

void MainSceneController::OnSceneDidTransitionIn(PelkNavigation::SceneController*, PelkNavigation::SceneTransition*) {
    Family::ProjectHome::WireHomeButton(*this);
}

void MainSceneController::OnHomeButtonClick() {
    // Without an existing navigator the click ends here silently, before NavigateToProject could
    // log its warning.
    if (PelkApp::Project::ProjectNavigator* navigator = PelkApp::Project::ProjectNavigator::Existing())
        Family::ProjectHome::NavigateToProject(navigator);
}

} // namespace Quenby
