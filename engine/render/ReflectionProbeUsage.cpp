/*
 * Describes the enum to the type registry, listing each value under a name that equals its
 * identifier.
 */
#include "engine/render/ReflectionProbeUsage.h"
#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"

ENGINE_TYPE(Engine::ReflectionProbeUsage, "Engine.ReflectionProbeUsage") {
    type.Value("Off", Self::Off)
        .Value("BlendProbes", Self::BlendProbes)
        .Value("BlendProbesAndSkybox", Self::BlendProbesAndSkybox)
        .Value("Simple", Self::Simple);
}
