/*
 * Registers the Ferrodin scene controller, wires its home button once the scene has come in, and
 * sends a click on it back to the project.
 */
#include "src/family/ferrodin/MainSceneController.h"

#include "src/family/shared/ProjectHome.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Ferrodin::MainSceneController, "Ferrodin.MainSceneController") {
    type.Base<PelkNavigation::SceneController>().Method("OnHomeButtonClick", &Self::OnHomeButtonClick);
}

namespace Ferrodin {

void MainSceneController::OnSceneDidTransitionIn(PelkNavigation::SceneController*, PelkNavigation::SceneTransition*) {
    Family::ProjectHome::WireHomeButton(*this);
}

void MainSceneController::OnHomeButtonClick() {
    // With no existing navigator the click does nothing.
    if (PelkApp::Project::ProjectNavigator* navigator = PelkApp::Project::ProjectNavigator::Existing())
        Family::ProjectHome::NavigateToProject(navigator);
}

} // namespace Ferrodin
