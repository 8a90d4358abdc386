#include "src/family/shared/SkinnyAppSceneControllerBase.h"

#include "src/family/shared/ProjectHome.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Family::SkinnyAppSceneControllerBase, "Family.SkinnyAppSceneControllerBase") {
    type.Base<PelkNavigation::SceneController>().Method("OnHomeButtonClick", &Self::OnHomeButtonClick);
}

namespace Family {

void SkinnyAppSceneControllerBase::OnSceneDidTransitionIn(PelkNavigation::SceneController*,
                                                          PelkNavigation::SceneTransition*) {
    ProjectHome::WireHomeButton(*this);
}

void SkinnyAppSceneControllerBase::OnHomeButtonClick() {
    ProjectHome::NavigateToProject(PelkApp::Project::ProjectNavigator::Instance());
}

} // namespace Family
