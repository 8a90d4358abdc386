#pragma once

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector3.h"

namespace Engine {

// One live particle as ParticleSystem::GetParticles hands it out and SetParticles takes it back. Position
// and velocity are in the system's simulation space; the colour and size are the particle's own, before
// colour and size over lifetime apply. A particle whose remaining lifetime is 0 or less dies in the next step.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    Color startColor = Color::White();
    float startSize = 1.0f;
    float remainingLifetime = 1.0f;
    float startLifetime = 1.0f;
};

} // namespace Engine
