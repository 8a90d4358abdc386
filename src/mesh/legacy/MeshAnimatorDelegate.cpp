/*
 * Turns each frame notification into sound by looking up the clips bound to the shown mesh and
 * handing them to the audio manager.
 */
#include "src/mesh/legacy/MeshAnimatorDelegate.h"

#include "src/audio/AudioManager.h"
#include "src/mesh/legacy/MeshAnimator.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkEngine::MeshAnimatorDelegate, "PelkEngine.MeshAnimatorDelegate") {
    type.Base<Engine::Behaviour>();
}

namespace PelkEngine {

void MeshAnimatorDelegate::OnMeshAnimatorFrame(MeshAnimator* animator) {
    if (!animator || !animator->Animation() || !animator->Animation()->Audio()) return;
    // The lookup uses the wrapped index, so bindings made for one pass sound again on each repeat.
    auto clips = animator->Animation()->Audio()->GetAudioClips(animator->CurrentIndex());
    if (!clips) return;
    PelkAudio::AudioManager* manager = PelkAudio::AudioManager::Instance();
    if (!manager) return;
    for (const auto& clip : *clips)
        manager->Play(clip, GetTransform());
}

} // namespace PelkEngine
