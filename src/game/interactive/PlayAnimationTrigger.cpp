/*
 * Looks up an animation by name and plays it each time a plane collider enters the trigger, on a
 * multiplexer that is fetched at first need and then kept.
 */
#include "src/game/interactive/PlayAnimationTrigger.h"

#include "src/game/interactive/PlaneContact.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Interactive::PlayAnimationTrigger, "Aerivo.Interactive.PlayAnimationTrigger") {
    type.Base<Engine::Behaviour>()
        .Field("m_Multiplexer", &Self::m_Multiplexer)
        .Field("m_AnimationName", &Self::m_AnimationName);
}

namespace Aerivo::Interactive {

PelkMesh::MeshAnimatorMultiplexer* PlayAnimationTrigger::Multiplexer() {
    // A search that finds nothing is not remembered, so the next contact searches again.
    if (!m_Multiplexer) m_Multiplexer = GetComponent<PelkMesh::MeshAnimatorMultiplexer>();
    return m_Multiplexer.Get();
}

void PlayAnimationTrigger::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (!PlaneContact::AnyCollider(other)) return;
    PelkMesh::MeshAnimatorMultiplexer* multiplexer = Multiplexer();
    if (!multiplexer) return;
    // The lookup is made at each contact, so a changed name counts from the next one; a null
    // animator is not passed to Play.
    if (PelkMesh::MeshAnimator* animator = multiplexer->GetAnimator(m_AnimationName)) multiplexer->Play(animator);
}

} // namespace Aerivo::Interactive
