#pragma once

#include "src/mesh/IMeshAnimatorObserver.h"

#include "engine/core/Behaviour.h"

namespace PelkMesh::Audio {

// Makes each shown frame's clips heard through the audio manager while the animator plays, under this
// object; jumps while stopped (the rewind of Play included) are silent. Works while disabled too.
class MeshAnimatorAudioObserver : public Engine::Behaviour, public IMeshAnimatorObserver {
public:
    void OnMeshAnimatorJump(MeshAnimator* animator) override { PlayFrame(animator); }
    void OnMeshAnimatorPlay(MeshAnimator* animator) override { PlayFrame(animator); }
    void OnMeshAnimatorStop(MeshAnimator*) override {}

private:
    void PlayFrame(MeshAnimator* animator);
};

} // namespace PelkMesh::Audio
