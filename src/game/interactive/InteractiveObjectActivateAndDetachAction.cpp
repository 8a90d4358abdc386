/*
 * Releases a prepared object into the scene on the first start and then drops out of its hub's
 * list, even when no target is set.
 */
#include "src/game/interactive/InteractiveObjectActivateAndDetachAction.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Interactive::InteractiveObjectActivateAndDetachAction,
            "Aerivo.Interactive.InteractiveObjectActivateAndDetachAction") {
    type.Base<Engine::Behaviour>().Field("m_Target", &Self::m_Target);
}

namespace Aerivo::Interactive {

void InteractiveObjectActivateAndDetachAction::Execute() {
    if (Engine::GameObject* target = m_Target.Get()) {
        target->SetActive(true);
        // Once it has no parent, the target stays when the interactive object is destroyed.
        target->GetTransform()->SetParent(nullptr, true);
    }
    // Destroys this component alone; the object and its other actions remain.
    Engine::Object::Destroy(this);
}

void InteractiveObjectActivateAndDetachAction::Execute(Flying::PlaneController*) {
    Execute();
}

} // namespace Aerivo::Interactive
