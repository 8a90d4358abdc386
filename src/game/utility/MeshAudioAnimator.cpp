/*
 * Starts the sounds tied to the frame the mesh animator stands on. A play first picks a track and
 * then goes through the jump handler, which plays that track's elements for the current frame.
 * Later jumps keep using the same track until the next play picks another.
 */
#include "src/game/utility/MeshAudioAnimator.h"

#include "src/audio/AudioManager.h"
#include "src/audio/AudioPlayer.h"
#include "src/mesh/MeshAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Utility::MeshAudioAnimator, "Aerivo.Utility.MeshAudioAnimator") {
    type.Base<Engine::Behaviour>()
        .Field("m_AudioAnimations", &Self::m_AudioAnimations)
        .Field("m_StopAudioWithAnimation", &Self::m_StopAudioWithAnimation);
}

namespace Aerivo::Utility {

void MeshAudioAnimator::SetAudioAnimations(std::vector<Engine::Asset<PelkAudio::AudioAnimation>> tracks) {
    m_AudioAnimations = std::move(tracks);
    // The index was built for the old list's count and could point past the end of a shorter one;
    // the next play builds a new one.
    m_RandomIndex.reset();
}

Engine::Transform* MeshAudioAnimator::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

void MeshAudioAnimator::OnMeshAnimatorPlay(PelkMesh::MeshAnimator* animator) {
    if (m_AudioAnimations.empty()) {
        m_Animation = nullptr;
    } else {
        if (!m_RandomIndex) m_RandomIndex.emplace(static_cast<int>(m_AudioAnimations.size()));
        m_Animation = m_AudioAnimations[static_cast<size_t>(m_RandomIndex->Advance())];
    }
    // Comes after the pick because the jump handler reads m_Animation; this way the sounds of the
    // starting frame are heard too.
    OnMeshAnimatorJump(animator);
}

void MeshAudioAnimator::OnMeshAnimatorJump(PelkMesh::MeshAnimator* animator) {
    if (!animator || !animator->IsPlaying() || !m_Animation) return;
    PelkAudio::AudioManager* manager = PelkAudio::AudioManager::Instance();
    if (!manager) return;
    for (const PelkAudio::AudioAnimationElement& element : m_Animation->ElementsAt(animator->CurrentIndex())) {
        PelkAudio::AudioPlayer* player = manager->Play(element.AudioClip, Transform());
        // An element that gets no player is skipped, and the others on the same frame still sound.
        if (!player) continue;
        Engine::AudioSource* source = player->Source();
        source->SetLoop(element.IsLoop);
        source->SetPitch(element.Pitch);
        source->SetVolume(element.Volume);
    }
}

void MeshAudioAnimator::OnMeshAnimatorStop(PelkMesh::MeshAnimator*) {
    if (!m_StopAudioWithAnimation) return;
    // Reaches the audio players found under the object, whether or not this component started
    // them.
    for (PelkAudio::AudioPlayer* player : GetGameObject()->GetComponentsInChildren<PelkAudio::AudioPlayer>())
        player->Source()->Stop();
}

} // namespace Aerivo::Utility
