/*
 * Turns the trigger's enter and exit calls into SetTarget and ClearTarget on the UFO, ignoring
 * colliders that belong to no plane.
 */
#include "src/game/flying/UFOBeamAreaTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "engine/physics2d/Collider2D.h"

ENGINE_TYPE(Aerivo::Flying::UFOBeamAreaTrigger, "Aerivo.Flying.UFOBeamAreaTrigger") {
    type.Base<Engine::Behaviour>();
}

namespace Aerivo::Flying {

Flying::UFO* UFOBeamAreaTrigger::UFO() {
    if (!m_UFO) m_UFO = GetComponentInParent<Flying::UFO>(true);
    return m_UFO.Get();
}

// The UFO is looked up only once a plane is found, so other colliders cost no search for it.
void UFOBeamAreaTrigger::OnTriggerEnter2D(Engine::Collider2D* other) {
    PlaneController* plane = other ? other->GetComponentInParent<PlaneController>() : nullptr;
    if (Flying::UFO* ufo = plane ? UFO() : nullptr) ufo->SetTarget(plane);
}

void UFOBeamAreaTrigger::OnTriggerExit2D(Engine::Collider2D* other) {
    PlaneController* plane = other ? other->GetComponentInParent<PlaneController>() : nullptr;
    if (Flying::UFO* ufo = plane ? UFO() : nullptr) ufo->ClearTarget();
}

} // namespace Aerivo::Flying
