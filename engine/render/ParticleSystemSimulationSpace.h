#pragma once

namespace Engine {

// Where a particle system keeps its particles: relative to its own transform (they move with the emitter),
// in the world (they stay where they were emitted), or relative to a chosen transform.
enum class ParticleSystemSimulationSpace {
    Local = 0,
    World = 1,
    Custom = 2,
};

} // namespace Engine
