#pragma once

#include "src/mesh/IMeshAnimatorObserver.h"
#include "src/mesh/MarkerAnimation.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Utility {

// Moves, turns and scales a transform from a marker track in step with the mesh animation on its object. The
// track follows the animation frame by frame when both have as many frames, else by the animation's progress.
// Shiftable objects under the animated transform are told before and after each move.
class MarkerAnimator : public Engine::Behaviour, public PelkMesh::IMeshAnimatorObserver {
public:
    void OnMeshAnimatorJump(PelkMesh::MeshAnimator* animator) override { Apply(animator); }
    void OnMeshAnimatorPlay(PelkMesh::MeshAnimator* animator) override { Apply(animator); }
    void OnMeshAnimatorStop(PelkMesh::MeshAnimator* animator) override { Apply(animator); }

    Engine::Transform* AnimatedTransform() const { return m_AnimatedTransform.Get(); }
    void SetAnimatedTransform(Engine::Transform* transform) { m_AnimatedTransform = transform; }
    const Engine::Asset<PelkMesh::MarkerAnimation>& MarkerAnimation() const { return m_MarkerAnimation; }
    void SetMarkerAnimation(Engine::Asset<PelkMesh::MarkerAnimation> track) { m_MarkerAnimation = std::move(track); }
    Engine::Transform* Transform();
    Engine::Vector3 LerpPosition() const { return m_LerpPosition; }

    // The track's frame for the animator's present frame; -1 without frames.
    static int FrameIndex(int trackFrames, int animatorFrames, int currentIndex, float progress);

protected:
    void Update() override;

private:
    ENGINE_TYPE_ACCESS(MarkerAnimator);
    void Apply(PelkMesh::MeshAnimator* animator);

    Engine::Asset<PelkMesh::MarkerAnimation> m_MarkerAnimation;
    Engine::Ref<Engine::Transform> m_AnimatedTransform;
    bool m_Position = true;
    Engine::Vector3 m_PositionOffset;
    bool m_Rotation = true;
    bool m_Scale = true;
    bool m_Lerp = false;
    Engine::Vector3 m_LerpPosition;
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo::Utility
