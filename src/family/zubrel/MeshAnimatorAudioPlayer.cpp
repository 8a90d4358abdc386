/*
 * Plays sound cues in step with a mesh animation. On a jump the animator's current index selects
 * elements of the track, and each is played through the shared cue helper with this object's
 * transform.
 */
#include "src/family/zubrel/MeshAnimatorAudioPlayer.h"

#include "src/family/shared/AudioCue.h"
#include "src/mesh/MeshAnimator.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Branding::Zubrel::MeshAnimatorAudioPlayer, "Branding.Zubrel.MeshAnimatorAudioPlayer") {
    type.Base<Engine::Behaviour>().Field("m_AudioAnimation", &Self::m_AudioAnimation);
}

namespace Branding::Zubrel {

Engine::Transform* MeshAnimatorAudioPlayer::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

PelkAudio::AudioPlayer* MeshAnimatorAudioPlayer::PlayElement(const PelkAudio::AudioAnimationElement& element) {
    return Family::AudioCue::Play(element, Transform());
}

void MeshAnimatorAudioPlayer::OnMeshAnimatorJump(PelkMesh::MeshAnimator* animator) {
    // An animator without an animation, a stopped one or an unset track gives silence.
    if (!animator || !animator->Animation() || !animator->IsPlaying() || !m_AudioAnimation) return;
    // The local handle keeps the loop on one track even if SetAudioAnimation replaces the member
    // meanwhile.
    const Engine::Asset<PelkAudio::AudioAnimation> track = m_AudioAnimation;
    for (const PelkAudio::AudioAnimationElement& element : track->ElementsAt(animator->CurrentIndex()))
        PlayElement(element);
}

} // namespace Branding::Zubrel
