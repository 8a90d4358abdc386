/*
 * Starts the audio clips of the frame that an animator is currently showing, passing this object's
 * transform to the audio manager with each clip.
 */
#include "src/mesh/MeshAnimatorAudioObserver.h"

#include "src/audio/AudioManager.h"
#include "src/mesh/MeshAnimator.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkMesh::Audio::MeshAnimatorAudioObserver, "PelkMesh.Audio.MeshAnimatorAudioObserver") {
    type.Base<Engine::Behaviour>();
}

namespace PelkMesh::Audio {

void MeshAnimatorAudioObserver::PlayFrame(MeshAnimator* animator) {
    // Checked once, before the first clip, so a clip whose player stops the animator does not cut
    // off the rest.
    if (!animator || !animator->IsPlaying()) return;
    const MeshAnimation* animation = animator->Animation();
    const MeshAnimationFrame* frame = animation ? animation->GetFrame(animator->CurrentIndex()) : nullptr;
    if (!frame) return;
    PelkAudio::AudioManager* manager = PelkAudio::AudioManager::Instance();
    if (!manager) return; // quitting
    // A copy: a clip's player may run code that changes the animation.
    const auto clips = frame->AudioClips();
    for (const auto& clip : clips)
        manager->Play(clip, GetTransform());
}

} // namespace PelkMesh::Audio
