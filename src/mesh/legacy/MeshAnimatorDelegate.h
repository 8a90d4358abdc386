#pragma once

#include "src/mesh/legacy/IMeshAnimatorDelegate.h"

#include "engine/core/Behaviour.h"

namespace PelkEngine {

// Plays the clips the animation's audio binds to each shown frame, under this object's transform.
class MeshAnimatorDelegate : public Engine::Behaviour, public IMeshAnimatorDelegate {
public:
    void OnMeshAnimatorFrame(MeshAnimator* animator) override;
    void OnMeshAnimatorPlay(MeshAnimator* animator) override { (void)animator; }
    void OnMeshAnimatorStop(MeshAnimator* animator) override { (void)animator; }
};

} // namespace PelkEngine
