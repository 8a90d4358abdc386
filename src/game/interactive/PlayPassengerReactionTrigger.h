/*
 * Declares a trigger component that holds two settings, a reaction and a force flag, and keeps no
 * other state, so a changed setting takes effect at the next contact.
 */
#pragma once

#include "src/game/flying/PassengerReaction.h"

#include "engine/core/Behaviour.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Interactive {

// Makes the plane's passengers react when the plane's main collider enters its trigger.
class PlayPassengerReactionTrigger : public Engine::Behaviour {
public:
    Flying::PassengerReaction PassengerReactionOnCollide() const { return m_PassengerReactionOnCollide; }
    void SetPassengerReactionOnCollide(Flying::PassengerReaction reaction) { m_PassengerReactionOnCollide = reaction; }
    bool ForceReaction() const { return m_ForceReaction; }
    void SetForceReaction(bool force) { m_ForceReaction = force; }

protected:
    void OnTriggerEnter2D(Engine::Collider2D* other) override;

private:
    ENGINE_TYPE_ACCESS(PlayPassengerReactionTrigger);

    // Unknown is handed to the plane like any other value; the trigger does not filter it out.
    Flying::PassengerReaction m_PassengerReactionOnCollide = Flying::PassengerReaction::Unknown;
    // Not evaluated in this class, just passed along with the reaction.
    bool m_ForceReaction = false;
};

} // namespace Aerivo::Interactive
