/*
 * Links the scene's home button to project navigation. When the scene has transitioned in, the
 * shared helper wires the button to this controller; a click then passes the navigator instance to
 * the same helper, which does the navigating.
 */
#include "src/family/zubrel/SkinnyAppSceneController.h"

#include "src/family/shared/ProjectHome.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Zubrel::SkinnyAppSceneController, "Zubrel.SkinnyAppSceneController") {
    type.Base<PelkNavigation::SceneController>().Method("OnHomeButtonClick", &Self::OnHomeButtonClick);
}

namespace Zubrel {

void SkinnyAppSceneController::OnSceneDidTransitionIn(PelkNavigation::SceneController*,
                                                      PelkNavigation::SceneTransition*) {
    Family::ProjectHome::WireHomeButton(*this);
}

void SkinnyAppSceneController::OnHomeButtonClick() {
    Family::ProjectHome::NavigateToProject(PelkApp::Project::ProjectNavigator::Instance());
}

} // namespace Zubrel
