#pragma once

#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"
#include "engine/render/ParticleSystemSimulationSpace.h"
#include "engine/render/ParticleSystemStopAction.h"

namespace Engine {

class Transform;

// The main settings of a particle system: how long one cycle lasts, what a new particle starts with and
// where the particles live.
struct ParticleSystemMainModule {
    float duration = 5.0f; // seconds of one emission cycle
    bool loop = true;      // start the next cycle at once instead of stopping
    float startLifetime = 5.0f;
    float startSpeed = 5.0f; // units per second along the shape's direction
    float startSize = 1.0f;  // side of the particle's quad, in simulation-space units
    Color startColor = Color::White();
    float gravityModifier = 0.0f; // times the 3D physics gravity
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    // The space of Custom simulation; without one, Custom behaves as Local.
    Ref<Transform> customSimulationSpace;
    int maxParticles = 1000; // emission stops at this many live particles; 0 emits nothing
    bool playOnAwake = true; // plays each time the system is enabled
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
};

} // namespace Engine
