#pragma once

#include "src/game/flying/PassengerReaction.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

#include <vector>

namespace PelkMesh {
class MeshAnimator;
class MeshAnimatorMultiplexer;
} // namespace PelkMesh

namespace Aerivo::Moments {

// Plays a photo passenger's reaction: one animator of the reaction's list, picked at random.
class MomentPassengerReactionController : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(MomentPassengerReactionController);

public:
    using AnimatorList = std::vector<Engine::Ref<PelkMesh::MeshAnimator>>;

    AnimatorList& Idle() { return m_Idle; }
    AnimatorList& Happy() { return m_Happy; }
    AnimatorList& Scared() { return m_Scared; }
    AnimatorList& Excited() { return m_Excited; }
    AnimatorList& Surprised() { return m_Surprised; }
    AnimatorList& Splat() { return m_Splat; }
    PelkMesh::MeshAnimatorMultiplexer* Multiplexer();

    // Unknown and Idle play an idle animator; reactions without a list (Eat, Bored) change nothing.
    void SetPassengerReactionAnimation(Flying::PassengerReaction reaction);

private:
    AnimatorList m_Idle;
    AnimatorList m_Happy;
    AnimatorList m_Scared;
    AnimatorList m_Excited;
    AnimatorList m_Surprised;
    AnimatorList m_Splat;
    Engine::Ref<PelkMesh::MeshAnimatorMultiplexer> m_Multiplexer;
};

} // namespace Aerivo::Moments
