/*
 * Wires the home button when the scene has come in and passes Instance() to NavigateToProject on a
 * click, which logs a null navigator.
 */
#include "src/family/shared/SkinnyAppSceneControllerBase.h"

#include "src/family/shared/ProjectHome.h"

namespace Family {

void SkinnyAppSceneControllerBase::OnSceneDidTransitionIn(PelkNavigation::SceneController*,
                                                          PelkNavigation::SceneTransition*) {
    ProjectHome::WireHomeButton(*this);
}

void SkinnyAppSceneControllerBase::OnHomeButtonClick() {
    ProjectHome::NavigateToProject(PelkApp::Project::ProjectNavigator::Instance());
}

} // namespace Family
