/*
 * Registers the burst's timing, count and repeat fields by name, so that reflection can reach
 * them.
 */
#include "engine/render/ParticleSystemBurst.h"

#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"

ENGINE_TYPE(Engine::ParticleSystemBurst, "Engine.ParticleSystemBurst") {
    type.Field("time", &Self::time)
        .Field("count", &Self::count)
        .Field("cycleCount", &Self::cycleCount)
        .Field("repeatInterval", &Self::repeatInterval);
}
