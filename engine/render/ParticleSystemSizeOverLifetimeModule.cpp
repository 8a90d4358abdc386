/*
 * Registers the size module's switch and curve by name, so that reflection can reach them.
 */
#include "engine/render/ParticleSystemSizeOverLifetimeModule.h"

#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"

ENGINE_TYPE(Engine::ParticleSystemSizeOverLifetimeModule, "Engine.ParticleSystemSizeOverLifetimeModule") {
    type.Field("enabled", &Self::enabled).Field("size", &Self::size);
}
