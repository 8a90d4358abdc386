#pragma once

#include "src/audio/AudioAnimation.h"
#include "src/audio/AudioAnimationElement.h"
#include "src/audio/AudioPlayer.h"
#include "src/mesh/IMeshAnimatorObserver.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeDeclaration.h"

namespace Branding::Zubrel {

// Sounds the cues of one fixed track for each frame the animator on this object shows while it plays.
class MeshAnimatorAudioPlayer : public Engine::Behaviour, public PelkMesh::IMeshAnimatorObserver {
public:
    const Engine::Asset<PelkAudio::AudioAnimation>& AudioAnimation() const { return m_AudioAnimation; }
    void SetAudioAnimation(Engine::Asset<PelkAudio::AudioAnimation> animation) {
        m_AudioAnimation = std::move(animation);
    }
    // This object's transform, looked up once.
    Engine::Transform* Transform();

    // The player, parented under Transform(), or null.
    PelkAudio::AudioPlayer* PlayElement(const PelkAudio::AudioAnimationElement& element);

    void OnMeshAnimatorJump(PelkMesh::MeshAnimator* animator) override;
    void OnMeshAnimatorPlay(PelkMesh::MeshAnimator* animator) override { OnMeshAnimatorJump(animator); }
    void OnMeshAnimatorStop(PelkMesh::MeshAnimator*) override {}

private:
    ENGINE_TYPE_ACCESS(MeshAnimatorAudioPlayer);

    Engine::Asset<PelkAudio::AudioAnimation> m_AudioAnimation;
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Branding::Zubrel
