/*
 * Wires the home button once the scene has transitioned in and answers its click by navigating to
 * the project.
 */
#include "src/family/ulmatra/MainSceneController.h"

#include "src/family/shared/ProjectHome.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(ulmatra::MainSceneController, "ulmatra.MainSceneController") {
    type.Base<PelkNavigation::SceneController>().Method("OnHomeButtonClick", &Self::OnHomeButtonClick);
}

namespace ulmatra {

void MainSceneController::OnSceneDidTransitionIn(PelkNavigation::SceneController*, PelkNavigation::SceneTransition*) {
    Family::ProjectHome::WireHomeButton(*this);
}

void MainSceneController::OnHomeButtonClick() {
    // Existing() may give null, and the click then does nothing; the helper is called only with a
    // navigator.
    if (PelkApp::Project::ProjectNavigator* navigator = PelkApp::Project::ProjectNavigator::Existing())
        Family::ProjectHome::NavigateToProject(navigator);
}

} // namespace ulmatra
