#pragma once

#include "src/audio/AudioPlayer.h"

namespace PelkAudio {

// One volume fade: from `from` to `to` over `duration` seconds (counted in frames), then `completion`.
struct VolumeFadeParameters {
    AudioPlayer::Delegate completion;
    float duration = 0;
    float from = 0;
    float to = 0;
};

} // namespace PelkAudio
