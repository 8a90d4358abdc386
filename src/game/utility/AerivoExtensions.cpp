/*
 * Builds world-space boxes for mesh animations and for what a camera sees, and resets a transform
 * under a new parent. The multiplexer's box is the union of its animators' boxes, and an
 * animator's box runs over all frames, so playing the animation alone does not change it. Both
 * start as a point at their owner's position, so that point lies inside the result even when the
 * meshes are elsewhere. Nothing is stored between calls.
 */
#include "src/game/utility/AerivoExtensions.h"

#include "src/mesh/MeshAnimation.h"
#include "src/mesh/MeshAnimator.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"

namespace Aerivo::Utility {

void AerivoExtensions::AffixTo(Engine::Transform* transform, Engine::Transform* parent) {
    transform->SetParent(parent, false);
    // Asks the transform for its actual parent after the call, so the reset happens only once it
    // really hangs under one.
    if (!transform->Parent()) return;
    transform->SetLocalPosition(Engine::Vector3::Zero());
    transform->SetLocalScale(Engine::Vector3::One());
    transform->SetLocalRotation(Engine::Quaternion::Identity());
}

Engine::Bounds AerivoExtensions::CalcFullBounds(PelkMesh::MeshAnimatorMultiplexer* multiplexer) {
    Engine::Bounds bounds(multiplexer->GetTransform()->Position(), Engine::Vector3::Zero());
    for (const Engine::Ref<PelkMesh::MeshAnimator>& animator : multiplexer->Animators())
        if (animator) bounds.Encapsulate(CalcFullBounds(animator.Get()));
    return bounds;
}

Engine::Bounds AerivoExtensions::CalcFullBounds(const PelkMesh::MeshAnimator* animator) {
    const Engine::Transform* transform = animator->GetTransform();
    Engine::Bounds bounds(transform->Position(), Engine::Vector3::Zero());
    const PelkMesh::MeshAnimation* animation = animator->Animation();
    if (!animation) return bounds;
    constexpr float inf = Engine::Mathf::Infinity;
    for (const PelkMesh::MeshAnimationFrame& frame : animation->Frames()) {
        for (const Engine::Asset<Engine::Mesh>& mesh : frame.Meshes()) {
            if (!mesh) continue;
            const Engine::Bounds local = mesh->GetBounds();
            const Engine::Vector3 lo = local.Min();
            const Engine::Vector3 hi = local.Max();
            // Both diagonals are needed because a rotation can make either one the widest: for a
            // box from (-1, -1) to (1, 1) turned by 45 degrees, lo and hi land on x = 0, and only
            // the other two corners reach x = -1.41 and 1.41.
            const Engine::Vector3 corners[] = {lo, hi, {lo.x, hi.y, 0.0f}, {hi.x, lo.y, 0.0f}};
            // The depth range starts at 1, so every mesh box reaches depth 1.
            Engine::Vector3 min(inf, inf, 1.0f);
            Engine::Vector3 max(-inf, -inf, 1.0f);
            for (const Engine::Vector3& corner : corners) {
                const Engine::Vector3 world = transform->TransformPoint(corner);
                min = Engine::Vector3::Min(min, world);
                max = Engine::Vector3::Max(max, world);
            }
            Engine::Bounds box;
            box.SetMinMax(min, max);
            bounds.Encapsulate(box);
        }
    }
    return bounds;
}

Engine::Bounds AerivoExtensions::BoundsAtZ(const Engine::Camera* camera, float z) {
    // The viewport call takes a distance from the camera, not a world depth: a camera at z = -10
    // asked for z = 0 needs 10.
    const float distance = z - camera->GetTransform()->Position().z;
    const Engine::Vector3 a = camera->ViewportToWorldPoint({0.0f, 0.0f, distance});
    const Engine::Vector3 b = camera->ViewportToWorldPoint({1.0f, 1.0f, distance});
    Engine::Bounds bounds;
    // Sorted per axis, since a rolled camera can swap which corner has the smaller x or y.
    bounds.SetMinMax(Engine::Vector3::Min(a, b), Engine::Vector3::Max(a, b));
    return bounds;
}

} // namespace Aerivo::Utility
