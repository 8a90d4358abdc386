#pragma once

#include "engine/render/ParticleSystemBurst.h"

#include <vector>

namespace Engine {

// When a playing system makes new particles: at a steady rate and in bursts at set times of each cycle.
struct ParticleSystemEmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f; // particles per second
    std::vector<ParticleSystemBurst> bursts;
};

} // namespace Engine
