/*
 * Turns mesh animator events into sound. A play event picks a track into m_Animation and sounds
 * the current frame's cues; each later jump sounds the cues of its own frame from that same track.
 * The choice comes from a chooser that is sized once, so it is checked against the list on each
 * pick.
 */
#include "src/family/shared/MeshAudioAnimatorBase.h"

#include "src/family/shared/AudioCue.h"
#include "src/mesh/MeshAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Family {

PelkUtils::RandomArrayIndex& MeshAudioAnimatorBase::RandomIndex() {
    if (!m_RandomIndex) m_RandomIndex.emplace(static_cast<int>(m_AudioAnimations.size()));
    return *m_RandomIndex;
}

Engine::Asset<PelkAudio::AudioAnimation> MeshAudioAnimatorBase::GetNextAudioAnimation() {
    // Returning before RandomIndex() avoids fixing the chooser at size 0, so tracks added later
    // can still be picked.
    if (m_AudioAnimations.empty()) return nullptr;
    PelkUtils::RandomArrayIndex& chooser = RandomIndex();
    // The count is 0 when RandomIndex() was called from elsewhere while the list was still empty.
    if (chooser.Count() == 0) {
        Engine::Log::Warning(ToString() + ": the tracks were added after the chooser was made; no track plays", this);
        return nullptr;
    }
    const int index = chooser.Advance();
    // A chooser made over 3 tracks can return 2 after the list was replaced by one of 2 tracks,
    // where only 0 and 1 are valid.
    if (index < 0 || index >= static_cast<int>(m_AudioAnimations.size())) {
        Engine::Log::Warning(ToString() + ": the track list shrank below the chooser; no track plays", this);
        return nullptr;
    }
    return m_AudioAnimations[static_cast<size_t>(index)];
}

PelkAudio::AudioPlayer* MeshAudioAnimatorBase::PlayElement(const PelkAudio::AudioAnimationElement& element) {
    return AudioCue::Play(element, GetTransform());
}

void MeshAudioAnimatorBase::OnMeshAnimatorJump(PelkMesh::MeshAnimator* animator) {
    if (!animator || !animator->IsPlaying() || !m_Animation) return;
    // Held, so that a cue's player cannot free the track while its cues are walked.
    const Engine::Asset<PelkAudio::AudioAnimation> track = m_Animation;
    for (const PelkAudio::AudioAnimationElement& element : track->ElementsAt(animator->CurrentIndex()))
        PlayElement(element);
}

// The track must be chosen before the jump call, which reads m_Animation. Without a track that
// call returns at once and the play is silent.
void MeshAudioAnimatorBase::OnMeshAnimatorPlay(PelkMesh::MeshAnimator* animator) {
    m_Animation = GetNextAudioAnimation();
    OnMeshAnimatorJump(animator);
}

void MeshAudioAnimatorBase::OnMeshAnimatorStop(PelkMesh::MeshAnimator*) {
    if (!m_StopAudioWithAnimation) return;
    // The search covers whatever players are below this object, not just those this animator
    // started.
    for (PelkAudio::AudioPlayer* player : GetComponentsInChildren<PelkAudio::AudioPlayer>())
        player->Source()->Stop();
}

} // namespace Family
