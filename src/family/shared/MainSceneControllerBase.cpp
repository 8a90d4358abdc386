#include "src/family/shared/MainSceneControllerBase.h"

#include "src/family/shared/ProjectHome.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Family::MainSceneControllerBase, "Family.MainSceneControllerBase") {
    type.Base<PelkNavigation::SceneController>().Method("OnHomeButtonClick", &Self::OnHomeButtonClick);
}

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
