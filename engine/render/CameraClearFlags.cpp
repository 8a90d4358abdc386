/*
 * Registers the clear modes with the reflection system, pairing each enumerator with its own name
 * as text.
 */
#include "engine/render/CameraClearFlags.h"
#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"

ENGINE_TYPE(Engine::CameraClearFlags, "Engine.CameraClearFlags") {
    type.Value("Skybox", Self::Skybox)
        .Value("SolidColor", Self::SolidColor)
        .Value("Depth", Self::Depth)
        .Value("Nothing", Self::Nothing);
}
