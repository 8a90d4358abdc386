#pragma once

#include "src/audio/AudioPlayer.h"
#include "src/audio/VolumeFadeParameters.h"

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

#include <functional>

namespace PelkAudio {

// The fade routine shared by the master volume and the players' volumes. It counts frames rather than time:
// the volume is set to the start value at once, then follows the quadratic in-out curve for
// TargetFrameRate x duration frames (60 frames per second when no target is set), and the completion runs
// in the frame that reaches the end value.
class VolumeFade {
public:
    static constexpr const char* RoutineName = "RunFadeVolume";

    // Progress after `frame` frames of a fade of `duration` seconds at `frameRate`; 1 from the first frame
    // on for a duration that is zero, negative or not a number.
    static float Progress(int frame, float frameRate, float duration);
    // The frame rate fades count with: the target frame rate, or 60 when it is below 1.
    static float FrameRate();

    // `player` is handed to the completion (null for the master volume).
    static Engine::Routine Run(VolumeFadeParameters parameters, std::function<void(float)> setVolume,
                               Engine::Ref<AudioPlayer> player);
};

} // namespace PelkAudio
