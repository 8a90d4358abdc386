/*
 * Cuts an item's flight short by returning it to its pool when a plane's collider enters the
 * trigger.
 */
#include "src/game/particles/RepoolEmitterItemOnTrigger.h"

#include "src/game/flying/PlaneController.h"
#include "src/game/particles/EmitterItemPool.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "engine/physics2d/Collider2D.h"

ENGINE_TYPE(Aerivo::Particles::RepoolEmitterItemOnTrigger, "Aerivo.Particles.RepoolEmitterItemOnTrigger") {
    type.Base<Engine::Behaviour>();
}

namespace Aerivo::Particles {

EmitterItem* RepoolEmitterItemOnTrigger::Item() {
    // Looked up on first use and again for as long as none is found.
    if (!m_EmitterItem) m_EmitterItem = GetComponent<EmitterItem>();
    return m_EmitterItem.Get();
}

void RepoolEmitterItemOnTrigger::OnTriggerEnter2D(Engine::Collider2D* other) {
    // The search goes up the parents, so a collider on a child object of the plane counts too.
    if (!other || !other->GetComponentInParent<Flying::PlaneController>()) return;
    EmitterItem* item = Item();
    // An item never emitted has no pool to go back to: it stays.
    if (item && item->PoolRef()) item->PoolRef()->Repool(item);
}

} // namespace Aerivo::Particles
