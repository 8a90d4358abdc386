#pragma once

#include "src/game/particles/Emitter.h"

#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

namespace Aerivo::Particles {

// Throws out stars with a random life, velocity and spin (degrees per frame).
class Emitter_Stars : public Emitter {
public:
    void Emit() override;

    float LifeTimeMin = 0.5f;
    float LifeTimeMax = 1.0f;
    Engine::Vector2 SpawnVelocityMin;
    Engine::Vector2 SpawnVelocityMax;
    Engine::Vector3 SpawnRotationSpeedMin;
    Engine::Vector3 SpawnRotationSpeedMax;
};

} // namespace Aerivo::Particles
