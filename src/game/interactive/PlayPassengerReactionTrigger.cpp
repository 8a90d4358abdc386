/*
 * Hands the configured reaction and force flag to the plane whose main collider enters the
 * trigger.
 */
#include "src/game/interactive/PlayPassengerReactionTrigger.h"

#include "src/game/flying/PlaneController.h"
#include "src/game/interactive/PlaneContact.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Interactive::PlayPassengerReactionTrigger, "Aerivo.Interactive.PlayPassengerReactionTrigger") {
    type.Base<Engine::Behaviour>()
        .Field("m_PassengerReactionOnCollide", &Self::m_PassengerReactionOnCollide)
        .Field("m_ForceReaction", &Self::m_ForceReaction);
}

namespace Aerivo::Interactive {

void PlayPassengerReactionTrigger::OnTriggerEnter2D(Engine::Collider2D* other) {
    // Accepting just the main collider keeps a plane with several colliders from setting off the
    // reaction once for each of them as it flies in.
    if (Flying::PlaneController* plane = PlaneContact::MainCollider(other))
        plane->DoPassengerReaction(m_PassengerReactionOnCollide, m_ForceReaction);
}

} // namespace Aerivo::Interactive
