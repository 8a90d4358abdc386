/*
 * Launches one star per emission. Emit makes sure there is an exit point and a pool, takes an
 * item, and draws its random values in a fixed order. The flight itself starts last, once the star
 * has its position and pool.
 */
#include "src/game/particles/Emitter_Stars.h"

#include "src/game/particles/EmitterItemPool.h"
#include "src/game/particles/EmitterItem_Star.h"

#include "engine/core/Random.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Particles::Emitter_Stars, "Aerivo.Particles.Emitter_Stars") {
    type.Base<Aerivo::Particles::Emitter>()
        .Field("LifeTimeMin", &Self::LifeTimeMin)
        .Field("LifeTimeMax", &Self::LifeTimeMax)
        .Field("SpawnVelocityMin", &Self::SpawnVelocityMin)
        .Field("SpawnVelocityMax", &Self::SpawnVelocityMax)
        .Field("SpawnRotationSpeedMin", &Self::SpawnRotationSpeedMin)
        .Field("SpawnRotationSpeedMax", &Self::SpawnRotationSpeedMax);
}

namespace Aerivo::Particles {

void Emitter_Stars::Emit() {
    // StartPosition uses an exit point without checking for one, so this check has to come first.
    if (!CanEmit()) return;
    EmitterItem* item = GetNextItem();
    // The emission is skipped for good: Update has already taken its interval off the accumulated
    // time.
    if (!item) return;
    auto* star = dynamic_cast<EmitterItem_Star*>(item);
    if (!star) {
        // A pool of the wrong kind: the item goes straight back.
        Pool()->Repool(item);
        return;
    }
    using Engine::Random;
    // Braces draw left to right: velocity, rotation speed, position, life.
    const Engine::Vector3 velocity{Random::Range(SpawnVelocityMin.x, SpawnVelocityMax.x),
                                   Random::Range(SpawnVelocityMin.y, SpawnVelocityMax.y), 0.0f};
    const Engine::Vector3 spin{Random::Range(SpawnRotationSpeedMin.x, SpawnRotationSpeedMax.x),
                               Random::Range(SpawnRotationSpeedMin.y, SpawnRotationSpeedMax.y),
                               Random::Range(SpawnRotationSpeedMin.z, SpawnRotationSpeedMax.z)};
    // StartPosition draws the exit point and the scatter, so moving this call changes the order of
    // the random values.
    star->GetTransform()->SetPosition(StartPosition());
    star->SetPoolRef(Pool());
    star->Emit(Random::Range(LifeTimeMin, LifeTimeMax), velocity, spin);
}

} // namespace Aerivo::Particles
