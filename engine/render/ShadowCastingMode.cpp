/*
 * Registers the shadow casting modes with the type registry, giving each enum value a text name.
 */
#include "engine/render/ShadowCastingMode.h"
#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"

ENGINE_TYPE(Engine::ShadowCastingMode, "Engine.ShadowCastingMode") {
    type.Value("Off", Self::Off)
        .Value("On", Self::On)
        .Value("TwoSided", Self::TwoSided)
        .Value("ShadowsOnly", Self::ShadowsOnly);
}
