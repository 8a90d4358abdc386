/*
 * Registers the light probe modes by name with reflection; their numbers, which skip 3, come from
 * the enum.
 */
#include "engine/render/LightProbeUsage.h"
#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"

ENGINE_TYPE(Engine::LightProbeUsage, "Engine.LightProbeUsage") {
    type.Value("Off", Self::Off)
        .Value("BlendProbes", Self::BlendProbes)
        .Value("UseProxyVolume", Self::UseProxyVolume)
        .Value("CustomProvided", Self::CustomProvided);
}
