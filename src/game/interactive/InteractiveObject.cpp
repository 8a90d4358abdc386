/*
 * Passes a start on to the action components of the same object. Both ExecuteActions forms go
 * through RunActions, which checks the scene and walks the list, so they differ only in which
 * Execute their lambda calls.
 */
#include "src/game/interactive/InteractiveObject.h"

#include "src/game/flying/FlyingSceneController.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Interactive::InteractiveObject, "Aerivo.Interactive.InteractiveObject") {
    type.Base<Engine::Behaviour>().Method("ForceExecuteActions", &Self::ForceExecuteActions);
}

namespace Aerivo::Interactive {

const std::vector<Engine::Ref<IInteractiveObjectAction>>& InteractiveObject::Actions() {
    // A flag, not an empty list, marks the search as done, so an object without actions is not
    // searched on every start.
    if (!m_ActionsGathered) {
        m_ActionsGathered = true;
        for (IInteractiveObjectAction* action : GetComponents<IInteractiveObjectAction>())
            m_Actions.push_back(action);
    }
    return m_Actions;
}

Engine::Transform* InteractiveObject::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

template <class Call> void InteractiveObject::RunActions(Call&& call) {
    const Flying::FlyingSceneController* scene = Flying::FlyingSceneController::Current();
    // Read once, before the loop: an action that takes the scene out of Flying does not hold back
    // the ones behind it in this run.
    if (!scene || scene->State() != Flying::FlyingSceneState::Flying) return;
    // By index: the list never changes once gathered, and an action may destroy its object (or itself) meanwhile.
    const std::vector<Engine::Ref<IInteractiveObjectAction>>& actions = Actions();
    for (size_t i = 0; i < actions.size(); ++i)
        if (IInteractiveObjectAction* action = actions[i].Get()) call(*action);
}

void InteractiveObject::ExecuteActions() {
    RunActions([](IInteractiveObjectAction& action) { action.Execute(); });
}

void InteractiveObject::ExecuteActions(Flying::PlaneController* planeController) {
    RunActions([planeController](IInteractiveObjectAction& action) { action.Execute(planeController); });
}

} // namespace Aerivo::Interactive
