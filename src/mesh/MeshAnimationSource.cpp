/*
 * Supplies its animation to the animator on the same object. A different asset is stored before
 * the animator is told to pull, because the pull reads it back through Animation().
 */
#include "src/mesh/MeshAnimationSource.h"

#include "src/mesh/MeshAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkMesh::MeshAnimationSource, "PelkMesh.MeshAnimationSource") {
    type.Base<Engine::Behaviour>().Field("m_Animation", &Self::m_Animation);
}

namespace PelkMesh {

void MeshAnimationSource::SetAnimation(Engine::Asset<MeshAnimation> animation) {
    if (animation == m_Animation) return;
    m_Animation = std::move(animation);
    Notify();
}

void MeshAnimationSource::Notify() {
    if (auto* animator = GetComponent<MeshAnimator>()) animator->Pull(false);
}

} // namespace PelkMesh
