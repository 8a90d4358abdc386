/*
 * Filters trigger contacts down to plane entries and passes the plane to the hub. An entry must
 * find no collider held in m_Collider, come late enough on the clock, and belong to a plane; only
 * then are the collider and the next allowed time recorded.
 */
#include "src/game/interactive/InteractiveObjectTrigger.h"

#include "src/game/flying/PlaneController.h"
#include "src/game/interactive/PlaneContact.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/physics2d/Collider2D.h"

ENGINE_TYPE(Aerivo::Interactive::InteractiveObjectTrigger, "Aerivo.Interactive.InteractiveObjectTrigger") {
    type.Base<Engine::Behaviour>()
        .Field("m_MinTimeBetweenTriggers", &Self::m_MinTimeBetweenTriggers)
        .Field("m_InteractiveObject", &Self::m_InteractiveObject)
        .Field("m_CheckOnlyAgainstPlaneCollision", &Self::m_CheckOnlyAgainstPlaneCollision);
}

namespace Aerivo::Interactive {

Interactive::InteractiveObject* InteractiveObjectTrigger::InteractiveObject() {
    if (!m_InteractiveObject && !m_InteractiveObjectLookedUp) {
        m_InteractiveObjectLookedUp = true;
        m_InteractiveObject = GetComponent<Interactive::InteractiveObject>();
    }
    return m_InteractiveObject.Get();
}

void InteractiveObjectTrigger::OnTriggerEnter2D(Engine::Collider2D* collider) {
    if (m_Collider || !collider) return; // once per entry
    // The comparison is strict: after a contact at 10 s with a gap of 2, an entry at exactly 12 s
    // is still refused. A refused entry records nothing.
    if (!(Engine::Time::Time() > m_NextTriggerAllowedAfter)) return;
    Flying::PlaneController* plane =
        m_CheckOnlyAgainstPlaneCollision ? PlaneContact::MainCollider(collider) : PlaneContact::AnyCollider(collider);
    if (!plane) return;
    if (Interactive::InteractiveObject* hub = InteractiveObject()) hub->ExecuteActions(plane);
    m_Collider = collider;
    m_NextTriggerAllowedAfter = Engine::Time::Time() + m_MinTimeBetweenTriggers;
}

void InteractiveObjectTrigger::OnTriggerExit2D(Engine::Collider2D* collider) {
    // Another collider leaving does not end the recorded contact, so the trigger stays closed
    // until the recorded one exits.
    if (collider && collider == m_Collider.Get()) m_Collider = nullptr;
}

} // namespace Aerivo::Interactive
