/*
 * Registers the colour module's switch and gradient by name, so that reflection can reach them.
 */
#include "engine/render/ParticleSystemColorOverLifetimeModule.h"

#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"

ENGINE_TYPE(Engine::ParticleSystemColorOverLifetimeModule, "Engine.ParticleSystemColorOverLifetimeModule") {
    type.Field("enabled", &Self::enabled).Field("color", &Self::color);
}
