#pragma once

namespace PelkMesh {

class MeshAnimator;

// Told by the animator on the same object about every frame change, start and stop, in component order,
// disabled or not.
class IMeshAnimatorObserver {
public:
    virtual ~IMeshAnimatorObserver() = default;
    virtual void OnMeshAnimatorJump(MeshAnimator* animator) = 0;
    virtual void OnMeshAnimatorPlay(MeshAnimator* animator) = 0;
    virtual void OnMeshAnimatorStop(MeshAnimator* animator) = 0;
};

} // namespace PelkMesh
