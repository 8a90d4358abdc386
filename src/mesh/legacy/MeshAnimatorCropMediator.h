/*
 * Pairs a cached result with the two inputs it was computed from, so validity is decided by
 * comparing values and needs no change notification.
 */
#pragma once

#include "src/mesh/legacy/MeshAnimationAsset.h"

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Bounds.h"
#include "engine/core/math/Matrix4x4.h"

namespace PelkEngine {

class MeshAnimator;

// Keeps an animator's world-space crop box, recomputing it only when the animation's crop or the animator's
// placement changed.
class MeshAnimatorCropMediator {
public:
    explicit MeshAnimatorCropMediator(MeshAnimator* animator);

    const Engine::Bounds& AnimationCrop() const { return m_AnimationCrop; }
    MeshAnimator* Animator() const { return m_Animator.Get(); }
    const Engine::Bounds& AnimatorCrop() const { return m_AnimatorCrop; }
    const Engine::Matrix4x4& AnimatorMatrix() const { return m_AnimatorMatrix; }
    Engine::Transform* Transform() const { return m_Transform.Get(); }

    Engine::Asset<MeshAnimationAsset> Animation() const;
    bool IsValid() const;
    const Engine::Bounds& Invalidate();
    // The reference points at the member, so a later Update or Invalidate changes what it shows;
    // copy the box to keep it.
    const Engine::Bounds& Update();

private:
    Engine::Ref<MeshAnimator> m_Animator;
    Engine::Ref<Engine::Transform> m_Transform;
    // The crop and the matrix below are snapshots from the last computation and must be written
    // together with the result.
    Engine::Bounds m_AnimationCrop;
    Engine::Bounds m_AnimatorCrop;
    Engine::Matrix4x4 m_AnimatorMatrix = Engine::Matrix4x4::Identity();
};

} // namespace PelkEngine
