#pragma once

#include "engine/audio/AudioClip.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace AudioTest {

// A mono clip holding one value throughout, so a rendered frame shows the gain applied to it.
inline Engine::Asset<Engine::AudioClip> Constant(float seconds, float value = 0.5f, int frequency = 48000) {
    return Engine::AudioClip::Create("constant", std::vector<float>(static_cast<size_t>(seconds * frequency), value), 1,
                                     frequency);
}

// A mono clip whose sample i is i / frames, so a rendered value tells the playback position.
inline Engine::Asset<Engine::AudioClip> Ramp(int frames, int frequency = 48000) {
    std::vector<float> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        samples[static_cast<size_t>(i)] = static_cast<float>(i) / static_cast<float>(frames);
    return Engine::AudioClip::Create("ramp", std::move(samples), 1, frequency);
}

inline Engine::Asset<Engine::AudioClip> Tone(float seconds, float hertz, int frequency = 48000) {
    std::vector<float> samples(static_cast<size_t>(seconds * frequency));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] =
            0.6f * static_cast<float>(std::cos(2 * std::numbers::pi * hertz * static_cast<double>(i) / frequency));
    return Engine::AudioClip::Create("tone", std::move(samples), 1, frequency);
}

} // namespace AudioTest
