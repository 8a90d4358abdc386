/*
 * Registers the emission module's switch, rate and burst list by name; the burst type is
 * registered separately.
 */
#include "engine/render/ParticleSystemEmissionModule.h"

#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"

ENGINE_TYPE(Engine::ParticleSystemEmissionModule, "Engine.ParticleSystemEmissionModule") {
    type.Field("enabled", &Self::enabled).Field("rateOverTime", &Self::rateOverTime).Field("bursts", &Self::bursts);
}
