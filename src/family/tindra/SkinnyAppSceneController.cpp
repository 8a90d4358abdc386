/*
 * Links the scene's home button to project navigation. When the scene has transitioned in, the
 * shared helper wires the button to this controller; a click then passes the navigator instance to
 * the same helper, which does the navigating.
 */
#include "src/family/tindra/SkinnyAppSceneController.h"

#include "src/family/shared/ProjectHome.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Tindra::SkinnyAppSceneController, "Tindra.SkinnyAppSceneController") {
    type.Base<PelkNavigation::SceneController>().Method("OnHomeButtonClick", &Self::OnHomeButtonClick);
}

namespace Tindra {

void SkinnyAppSceneController::OnSceneDidTransitionIn(PelkNavigation::SceneController*,
                                                      PelkNavigation::SceneTransition*) {
    Family::ProjectHome::WireHomeButton(*this);
}

void SkinnyAppSceneController::OnHomeButtonClick() {
    Family::ProjectHome::NavigateToProject(PelkApp::Project::ProjectNavigator::Instance());
}

} // namespace Tindra
