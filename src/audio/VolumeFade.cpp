#include "src/audio/VolumeFade.h"

#include "src/easing/Quadratic.h"

#include "engine/core/Application.h"
#include "engine/routine/NextFrame.h"

#include <algorithm>

namespace PelkAudio {

float VolumeFade::FrameRate() {
    const int target = Engine::Application::TargetFrameRate();
    return target < 1 ? 60.0f : static_cast<float>(target);
}

// Computed from the frame count rather than by adding 1 / frames each frame, which drifts below 1 in float
// and would cost whole fades (1 s at 60 fps) an extra frame.
float VolumeFade::Progress(int frame, float frameRate, float duration) {
    const float frames = frameRate * duration;
    if (!(frames > 0)) return frame > 0 ? 1.0f : 0.0f;
    return std::clamp(static_cast<float>(frame) / frames, 0.0f, 1.0f);
}

Engine::Routine VolumeFade::Run(VolumeFadeParameters parameters, std::function<void(float)> setVolume,
                                Engine::Ref<AudioPlayer> player) {
    const float frameRate = FrameRate();
    setVolume(parameters.from);
    for (int frame = 1;; ++frame) {
        co_await Engine::NextFrame();
        const float t = Progress(frame, frameRate, parameters.duration);
        setVolume(PelkEasing::Quadratic::EaseInOut(parameters.from, parameters.to, t));
        if (t >= 1) break;
    }
    if (parameters.completion) parameters.completion(player.Get());
}

} // namespace PelkAudio
