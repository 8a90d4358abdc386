#pragma once

#include "src/audio/AudioAnimationElement.h"
#include "src/audio/AudioPlayer.h"

#include "engine/core/Transform.h"

namespace Family {

struct AudioCue {
    // Plays the cue's clip through the audio manager under `parent`, with the cue's loop, pitch and volume. Null
    // when the manager refused the clip (none) or is gone (the application quits).
    static PelkAudio::AudioPlayer* Play(const PelkAudio::AudioAnimationElement& cue, Engine::Transform* parent);
};

} // namespace Family
