#include "src/game/flying/DestroyAfterAnimationComplete.h"

#include "src/mesh/MeshAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Flying::DestroyAfterAnimationComplete, "Aerivo.Flying.DestroyAfterAnimationComplete") {
    type.Base<Engine::Behaviour>().Field("m_Animator", &Self::m_Animator);
}

namespace Aerivo::Flying {

PelkMesh::MeshAnimator* DestroyAfterAnimationComplete::Animator() {
    if (!m_Animator) {
        m_Animator = GetComponent<PelkMesh::MeshAnimator>();
        if (!m_Animator) m_Animator = GetComponentInChildren<PelkMesh::MeshAnimator>(true);
    }
    return m_Animator.Get();
}

void DestroyAfterAnimationComplete::Start() {
    if (PelkMesh::MeshAnimator* animator = Animator()) animator->Play();
}

// After every per-frame update, so the animation's own step of this frame has run. Without an animator there is
// nothing to wait for and the object goes at once.
void DestroyAfterAnimationComplete::LateUpdate() {
    PelkMesh::MeshAnimator* animator = Animator();
    if (!animator || !animator->IsPlaying()) Engine::Object::Destroy(GetGameObject());
}

} // namespace Aerivo::Flying
