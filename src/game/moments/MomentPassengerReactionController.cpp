/*
 * Turns a passenger reaction into an animation: the reaction selects one authored list, a random
 * entry is taken from it, and the multiplexer found through Multiplexer() is told to play that
 * entry. A reaction without a list, an empty list, an empty entry or a missing multiplexer ends
 * the call without playing anything.
 */
#include "src/game/moments/MomentPassengerReactionController.h"

#include "src/mesh/MeshAnimator.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"

#include "engine/core/Random.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Moments::MomentPassengerReactionController, "Aerivo.Moments.MomentPassengerReactionController") {
    type.Base<Engine::Behaviour>()
        .Field("m_Idle", &Self::m_Idle)
        .Field("m_Happy", &Self::m_Happy)
        .Field("m_Scared", &Self::m_Scared)
        .Field("m_Excited", &Self::m_Excited)
        .Field("m_Surprised", &Self::m_Surprised)
        .Field("m_Splat", &Self::m_Splat);
}

namespace Aerivo::Moments {

PelkMesh::MeshAnimatorMultiplexer* MomentPassengerReactionController::Multiplexer() {
    // An empty result is not remembered, so a multiplexer added later is still found by the next
    // call.
    if (!m_Multiplexer) m_Multiplexer = GetComponent<PelkMesh::MeshAnimatorMultiplexer>();
    return m_Multiplexer.Get();
}

void MomentPassengerReactionController::SetPassengerReactionAnimation(Flying::PassengerReaction reaction) {
    using Flying::PassengerReaction;
    const AnimatorList* list = nullptr;
    switch (reaction) {
        case PassengerReaction::Unknown:
        case PassengerReaction::Idle:
            list = &m_Idle;
            break;
        case PassengerReaction::Happy:
            list = &m_Happy;
            break;
        case PassengerReaction::Scared:
            list = &m_Scared;
            break;
        case PassengerReaction::Surprised:
            list = &m_Surprised;
            break;
        case PassengerReaction::Excited:
            list = &m_Excited;
            break;
        case PassengerReaction::Splat:
            list = &m_Splat;
            break;
        default:
            return;
    }
    if (list->empty()) return;
    // The upper bound must be exclusive for the index to be valid: with three animators it may be
    // 0, 1 or 2, not 3. The check above keeps an empty list from reaching this line.
    PelkMesh::MeshAnimator* animator = (*list)[Engine::Random::Range(0, static_cast<int>(list->size()))].Get();
    if (PelkMesh::MeshAnimatorMultiplexer* multiplexer = Multiplexer(); multiplexer && animator)
        multiplexer->Play(animator);
}

} // namespace Aerivo::Moments
