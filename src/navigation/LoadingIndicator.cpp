/*
 * Reads the target's load progress afresh from the navigator on each call, and removes the
 * indicator's whole object, not just the component, when the navigator reports the incoming
 * transition done.
 */
#include "src/navigation/LoadingIndicator.h"

#include "src/navigation/SceneNavigator.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkNavigation::LoadingIndicator, "PelkNavigation.LoadingIndicator") {
    type.Base<Engine::Behaviour>().Field("m_Progress", &Self::m_Progress);
}

namespace PelkNavigation {

float LoadingIndicator::LoadProgress() const {
    SceneNavigator* navigator = SceneNavigator::Instance();
    return navigator ? navigator->TargetSceneLoadProgress() : 0.0f;
}

void LoadingIndicator::OnSceneDidTransitionIn(SceneController*, SceneTransition*) {
    Destroy(GetGameObject());
}

} // namespace PelkNavigation
