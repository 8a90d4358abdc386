#pragma once

#include "engine/core/math/Mathf.h"

namespace Family {

// A sine wave: Amplitude x sin(2 pi x (Phase + Frequency x t)). One type per owning component, so that each
// app's copy registers its own record name.
template <class Owner> struct Sinusoid {
    float Amplitude = 0.0f;
    float Frequency = 0.0f;
    float Phase = 0.0f;

    Sinusoid() = default;
    Sinusoid(float amplitude, float frequency, float phase)
        : Amplitude(amplitude), Frequency(frequency), Phase(phase) {}

    float Evaluate(float t) const {
        return Amplitude * Engine::Mathf::Sin(2.0f * Engine::Mathf::PI * (Phase + Frequency * t));
    }
};

} // namespace Family
