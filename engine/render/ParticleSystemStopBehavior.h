#pragma once

namespace Engine {

// How Stop treats the live particles: let them finish their lives, or remove them at once.
enum class ParticleSystemStopBehavior {
    StopEmittingAndClear = 0,
    StopEmitting = 1,
};

} // namespace Engine
