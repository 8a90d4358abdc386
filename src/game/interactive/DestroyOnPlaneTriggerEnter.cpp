/*
 * Destroys the whole object, not just this component, when PlaneContact finds a plane behind the
 * entering collider; other colliders leave it alone.
 */
#include "src/game/interactive/DestroyOnPlaneTriggerEnter.h"

#include "src/game/interactive/PlaneContact.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Interactive::DestroyOnPlaneTriggerEnter, "Aerivo.Interactive.DestroyOnPlaneTriggerEnter") {
    type.Base<Engine::Behaviour>();
}

namespace Aerivo::Interactive {

void DestroyOnPlaneTriggerEnter::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (PlaneContact::AnyCollider(other)) Engine::Object::Destroy(GetGameObject());
}

} // namespace Aerivo::Interactive
