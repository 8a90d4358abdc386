/*
 * Launches one water drop per emission, taking it from the pool, placing it at an exit point and,
 * if so set, hanging it under the emitter before its flight starts.
 */
#include "src/game/particles/Emitter_WaterDrop.h"

#include "src/game/particles/EmitterItemPool.h"
#include "src/game/particles/EmitterItem_WaterDrop.h"

#include "engine/core/Random.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Particles::Emitter_WaterDrop, "Aerivo.Particles.Emitter_WaterDrop") {
    type.Base<Aerivo::Particles::Emitter>()
        .Field("LifeTimeMin", &Self::LifeTimeMin)
        .Field("LifeTimeMax", &Self::LifeTimeMax)
        .Field("SpawnVelocityMin", &Self::SpawnVelocityMin)
        .Field("SpawnVelocityMax", &Self::SpawnVelocityMax);
}

namespace Aerivo::Particles {

void Emitter_WaterDrop::Emit() {
    // StartPosition below relies on the exit point that this check guarantees.
    if (!CanEmit()) return;
    EmitterItem* item = GetNextItem();
    if (!item) return;
    auto* drop = dynamic_cast<EmitterItem_WaterDrop*>(item);
    if (!drop) {
        // A pool of the wrong kind: the item goes straight back.
        Pool()->Repool(item);
        return;
    }
    using Engine::Random;
    // Braces draw left to right: velocity, position, life.
    const Engine::Vector3 velocity{Random::Range(SpawnVelocityMin.x, SpawnVelocityMax.x),
                                   Random::Range(SpawnVelocityMin.y, SpawnVelocityMax.y), 0.0f};
    drop->GetTransform()->SetPosition(StartPosition());
    drop->SetPoolRef(Pool());
    // The drop moves in local space, so under the emitter its velocity follows the emitter's axes.
    // This comes before Emit, so that the local scale set there is relative to the final parent.
    if (SetEmitterAsParentOnEmit()) drop->GetTransform()->SetParent(CachedTransform(), true);
    drop->Emit(Random::Range(LifeTimeMin, LifeTimeMax), velocity);
}

} // namespace Aerivo::Particles
