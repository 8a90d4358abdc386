#pragma once

#include "src/game/particles/Emitter.h"

#include "engine/core/math/Vector2.h"

namespace Aerivo::Particles {

// Throws out water drops with a random life and velocity; when set to, they stay under the emitter and move
// with it.
class Emitter_WaterDrop : public Emitter {
public:
    void Emit() override;

    float LifeTimeMin = 0.5f;
    float LifeTimeMax = 1.0f;
    Engine::Vector2 SpawnVelocityMin;
    Engine::Vector2 SpawnVelocityMax;
};

} // namespace Aerivo::Particles
