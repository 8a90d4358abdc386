/*
 * Registers the scene controller for reflection and makes its home button lead back to the
 * project. The button is wired each time the scene has come in, and a click hands the navigator
 * from Instance() to ProjectHome.
 */
#include "src/family/nivvet/SkinnyAppSceneController.h"

#include "src/family/shared/ProjectHome.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Nivvet::SkinnyAppSceneController, "Nivvet.SkinnyAppSceneController") {
    type.Base<PelkNavigation::SceneController>().Method("OnHomeButtonClick", &Self::OnHomeButtonClick);
}

namespace Nivvet {

void SkinnyAppSceneController::OnSceneDidTransitionIn(PelkNavigation::SceneController*,
                                                      PelkNavigation::SceneTransition*) {
    Family::ProjectHome::WireHomeButton(*this);
}

void SkinnyAppSceneController::OnHomeButtonClick() {
    Family::ProjectHome::NavigateToProject(PelkApp::Project::ProjectNavigator::Instance());
}

} // namespace Nivvet
