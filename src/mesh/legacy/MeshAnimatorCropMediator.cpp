/*
 * Caches the animation's crop rectangle as an axis-aligned box in world space. Update first asks
 * IsValid whether the stored crop and matrix still match the live ones; if not, it clears the
 * cache, transforms the rectangle and records both inputs for the next comparison.
 */
#include "src/mesh/legacy/MeshAnimatorCropMediator.h"

#include "src/mesh/legacy/MeshAnimator.h"

#include <algorithm>
#include <limits>

namespace PelkEngine {

MeshAnimatorCropMediator::MeshAnimatorCropMediator(MeshAnimator* animator)
    : m_Animator(animator), m_Transform(animator ? animator->GetTransform() : nullptr) {}

Engine::Asset<MeshAnimationAsset> MeshAnimatorCropMediator::Animation() const {
    MeshAnimator* animator = m_Animator.Get();
    return animator ? animator->Animation() : nullptr;
}

bool MeshAnimatorCropMediator::IsValid() const {
    auto animation = Animation();
    Engine::Transform* transform = m_Transform.Get();
    return animation && transform && animation->Crop() == m_AnimationCrop &&
           transform->LocalToWorldMatrix() == m_AnimatorMatrix;
}

// The cleared state matches an empty crop under an identity matrix, for which the zero box is also
// the right result.
const Engine::Bounds& MeshAnimatorCropMediator::Invalidate() {
    m_AnimationCrop = Engine::Bounds();
    m_AnimatorCrop = Engine::Bounds();
    m_AnimatorMatrix = Engine::Matrix4x4::Identity();
    return m_AnimatorCrop;
}

const Engine::Bounds& MeshAnimatorCropMediator::Update() {
    if (IsValid()) return m_AnimatorCrop;
    Invalidate();
    auto animation = Animation();
    Engine::Transform* transform = m_Transform.Get();
    // The cache was cleared above, so a missing animation or transform yields a zero box, not an
    // outdated one.
    if (!animation || !transform) return m_AnimatorCrop;

    const Engine::Bounds& crop = animation->Crop();
    const Engine::Vector3 c = crop.center;
    const Engine::Vector3 e = crop.extents;
    const Engine::Vector3 corners[] = {{c.x - e.x, c.y + e.y, 0.0f},
                                       {c.x + e.x, c.y + e.y, 0.0f},
                                       {c.x + e.x, c.y - e.y, 0.0f},
                                       {c.x - e.x, c.y - e.y, 0.0f}};
    constexpr float Largest = std::numeric_limits<float>::max();
    float minX = Largest, minY = Largest, maxX = -Largest, maxY = -Largest;
    // Rotation can make any corner the outermost, so all four are measured: extents of 2 by 1
    // turned a quarter about z become 1 by 2.
    for (const Engine::Vector3& corner : corners) {
        const Engine::Vector3 world = transform->TransformPoint(corner);
        minX = std::min(minX, world.x);
        minY = std::min(minY, world.y);
        maxX = std::max(maxX, world.x);
        maxY = std::max(maxY, world.y);
    }
    // The box is flat, lying at the transform's own depth.
    const float z = transform->Position().z;
    m_AnimatorCrop.SetMinMax({minX, minY, z}, {maxX, maxY, z});
    m_AnimationCrop = crop;
    m_AnimatorMatrix = transform->LocalToWorldMatrix();
    return m_AnimatorCrop;
}

} // namespace PelkEngine
