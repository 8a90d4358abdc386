/*
 * Swaps two scene roots through the transition hooks. The In instance remembers the outgoing
 * controller in the first hook, then shows the incoming root and hides the remembered one in the
 * second.
 */
#include "src/navigation/EmptyTransition.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkNavigation::EmptyTransition, "PelkNavigation.EmptyTransition") {
    type.Base<PelkNavigation::SceneTransition>().Field("PreviousSceneController", &Self::m_PreviousSceneController);
}

namespace PelkNavigation {

EmptyTransition* EmptyTransition::Create() {
    return Engine::GameObject::Create(ObjectName)->AddComponent<EmptyTransition>();
}

void EmptyTransition::OnSceneDidTransitionOut(SceneController* sceneController, SceneTransition*) {
    // The Out instance has nothing to do at this point; the swap belongs to the In instance.
    if (Direction() != Directions::In) return;
    GetGameObject()->SetActive(true);
    // Kept as a Ref: the unload may destroy it before the will-transition-in hook.
    if (sceneController) m_PreviousSceneController = sceneController;
}

void EmptyTransition::OnSceneWillTransitionIn(SceneController* sceneController, SceneTransition*) {
    if (Direction() == Directions::In) {
        if (sceneController) sceneController->GetGameObject()->SetActive(true);
        // Already destroyed when the navigation unloaded it.
        if (SceneController* previous = m_PreviousSceneController.Get()) previous->GetGameObject()->SetActive(false);
    } else {
        // The Out instance only switches off its own object.
        GetGameObject()->SetActive(false);
    }
}

} // namespace PelkNavigation
