#pragma once

namespace PelkEngine {

class MeshAnimator;

// Told about an animator's shown frames, starts and stops.
class IMeshAnimatorDelegate {
public:
    virtual ~IMeshAnimatorDelegate() = default;
    virtual void OnMeshAnimatorFrame(MeshAnimator* animator) = 0;
    virtual void OnMeshAnimatorPlay(MeshAnimator* animator) = 0;
    virtual void OnMeshAnimatorStop(MeshAnimator* animator) = 0;
};

} // namespace PelkEngine
