/*
 * Describes the main module and the two enums it uses to the type registry, binding each name to a
 * C++ member or value.
 */
#include "engine/render/ParticleSystemMainModule.h"

#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"

ENGINE_TYPE(Engine::ParticleSystemSimulationSpace, "Engine.ParticleSystemSimulationSpace") {
    type.Value("Local", Self::Local).Value("World", Self::World).Value("Custom", Self::Custom);
}

ENGINE_TYPE(Engine::ParticleSystemStopAction, "Engine.ParticleSystemStopAction") {
    type.Value("None", Self::None)
        .Value("Disable", Self::Disable)
        .Value("Destroy", Self::Destroy)
        .Value("Callback", Self::Callback);
}

// The strings are independent of the members they bind: renaming a member here leaves its
// registered name as it was, and a setting added to the struct is not registered until it gets a
// line in this chain.
ENGINE_TYPE(Engine::ParticleSystemMainModule, "Engine.ParticleSystemMainModule") {
    type.Field("duration", &Self::duration)
        .Field("loop", &Self::loop)
        .Field("startLifetime", &Self::startLifetime)
        .Field("startSpeed", &Self::startSpeed)
        .Field("startSize", &Self::startSize)
        .Field("startColor", &Self::startColor)
        .Field("gravityModifier", &Self::gravityModifier)
        .Field("simulationSpace", &Self::simulationSpace)
        .Field("customSimulationSpace", &Self::customSimulationSpace)
        .Field("maxParticles", &Self::maxParticles)
        .Field("playOnAwake", &Self::playOnAwake)
        .Field("stopAction", &Self::stopAction);
}
