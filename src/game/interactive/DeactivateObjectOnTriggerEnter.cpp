/*
 * Asks PlaneContact whether an entering collider belongs to the plane and, if so, switches the
 * whole object off; nothing is remembered, so a reactivated object reacts again.
 */
#include "src/game/interactive/DeactivateObjectOnTriggerEnter.h"

#include "src/game/interactive/PlaneContact.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Interactive::DeactivateObjectOnTriggerEnter, "Aerivo.Interactive.DeactivateObjectOnTriggerEnter") {
    type.Base<Engine::Behaviour>();
}

namespace Aerivo::Interactive {

void DeactivateObjectOnTriggerEnter::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (PlaneContact::AnyCollider(other)) GetGameObject()->SetActive(false);
}

} // namespace Aerivo::Interactive
