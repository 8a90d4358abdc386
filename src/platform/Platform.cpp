/*
 * Registers the platform names from the PlatformExtensions table instead of repeating them here.
 */
#include "src/platform/Platform.h"
#include "src/platform/PlatformExtensions.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkPlatform::Platform, "PelkPlatform.Platform") {
    for (const auto& [value, name] : PelkPlatform::PlatformExtensions::Members())
        type.Value(name, value);
}
