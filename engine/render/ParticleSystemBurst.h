#pragma once

namespace Engine {

// A number of particles emitted at once at a time of the cycle, optionally repeated.
struct ParticleSystemBurst {
    float time = 0.0f; // seconds into the cycle
    int count = 30;
    int cycleCount = 1;           // how many times it fires in one cycle
    float repeatInterval = 0.01f; // seconds between its repetitions
};

} // namespace Engine
