/*
 * Plays a cue's clip through the audio manager and then adjusts the source of the player it gets
 * back.
 */
#include "src/family/shared/AudioCue.h"

#include "src/audio/AudioManager.h"

namespace Family {

PelkAudio::AudioPlayer* AudioCue::Play(const PelkAudio::AudioAnimationElement& cue, Engine::Transform* parent) {
    PelkAudio::AudioManager* manager = PelkAudio::AudioManager::Instance();
    if (!manager) return nullptr;
    PelkAudio::AudioPlayer* player = manager->Play(cue.AudioClip, parent);
    if (!player) return nullptr;
    Engine::AudioSource* source = player->Source();
    // Play receives just the clip and the parent, so the cue's other settings have to be applied
    // afterwards.
    source->SetLoop(cue.IsLoop);
    source->SetPitch(cue.Pitch);
    source->SetVolume(cue.Volume);
    return player;
}

} // namespace Family
