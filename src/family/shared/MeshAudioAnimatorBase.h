#pragma once

#include "src/audio/AudioAnimation.h"
#include "src/audio/AudioAnimationElement.h"
#include "src/audio/AudioPlayer.h"
#include "src/mesh/IMeshAnimatorObserver.h"
#include "src/utils/RandomArrayIndex.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <optional>
#include <vector>

namespace Family {

// Frame-synchronised sound for the mesh animator on the same object: each play picks one of the tracks (never
// the one of the last play while there are two or more) and sounds the cues of every frame shown while the
// animator plays, through the audio manager, under this object. The apps' animators derive from it and add
// nothing but their name.
class MeshAudioAnimatorBase : public Engine::Behaviour, public PelkMesh::IMeshAnimatorObserver {
public:
    using AudioAnimationList = std::vector<Engine::Asset<PelkAudio::AudioAnimation>>;

    const AudioAnimationList& AudioAnimations() const { return m_AudioAnimations; }
    bool StopAudioWithAnimation() const { return m_StopAudioWithAnimation; }
    void SetStopAudioWithAnimation(bool stop) { m_StopAudioWithAnimation = stop; }
    const Engine::Asset<PelkAudio::AudioAnimation>& Animation() const { return m_Animation; }
    void SetAnimation(Engine::Asset<PelkAudio::AudioAnimation> animation) { m_Animation = std::move(animation); }
    // Made on first use over the tracks there are then; later changes to the list do not resize it.
    PelkUtils::RandomArrayIndex& RandomIndex();

    // Null without tracks, or when the chooser no longer fits the list (logged).
    Engine::Asset<PelkAudio::AudioAnimation> GetNextAudioAnimation();
    // The player, or null when the audio manager refused the clip or is gone.
    PelkAudio::AudioPlayer* PlayElement(const PelkAudio::AudioAnimationElement& element);

    void OnMeshAnimatorJump(PelkMesh::MeshAnimator* animator) override;
    void OnMeshAnimatorPlay(PelkMesh::MeshAnimator* animator) override;
    void OnMeshAnimatorStop(PelkMesh::MeshAnimator* animator) override;

    template <class Builder> static void DeclareFields(Builder& type) {
        type.Field("m_AudioAnimations", &MeshAudioAnimatorBase::m_AudioAnimations)
            .Field("m_StopAudioWithAnimation", &MeshAudioAnimatorBase::m_StopAudioWithAnimation)
            .Field("m_Animation", &MeshAudioAnimatorBase::m_Animation)
            .Field("m_AudioPlayers", &MeshAudioAnimatorBase::m_AudioPlayers);
    }

protected:
    // Only some apps let code replace the tracks.
    void SetAudioAnimations(AudioAnimationList animations) { m_AudioAnimations = std::move(animations); }

private:
    AudioAnimationList m_AudioAnimations;
    bool m_StopAudioWithAnimation = false;
    Engine::Asset<PelkAudio::AudioAnimation> m_Animation;
    // Authored in the apps' scenes, never read.
    std::vector<Engine::Ref<PelkAudio::AudioPlayer>> m_AudioPlayers;
    std::optional<PelkUtils::RandomArrayIndex> m_RandomIndex;
};

} // namespace Family
