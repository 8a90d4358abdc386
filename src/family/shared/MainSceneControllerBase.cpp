/*
 * Wires the home button when the scene has come in and sends its clicks to the project, doing
 * nothing on a click while no navigator exists.
 */
#include "src/family/shared/MainSceneControllerBase.h"

#include "src/family/shared/ProjectHome.h"

namespace Family {

void MainSceneControllerBase::OnSceneDidTransitionIn(PelkNavigation::SceneController*,
                                                     PelkNavigation::SceneTransition*) {
    ProjectHome::WireHomeButton(*this);
}

void MainSceneControllerBase::OnHomeButtonClick() {
    if (PelkApp::Project::ProjectNavigator* navigator = PelkApp::Project::ProjectNavigator::Existing())
        ProjectHome::NavigateToProject(navigator);
}

} // namespace Family
