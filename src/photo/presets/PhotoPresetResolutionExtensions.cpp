/*
 * Registers the resolution names for reflection and maps a resolution to a square size in pixels.
 * Width and height come from separate functions, so a new size has to be added to both.
 */
#include "src/photo/presets/PhotoPresetResolutionExtensions.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkPhoto::Presets::PhotoPresetResolution, "PelkPhoto.Presets.PhotoPresetResolution") {
    type.Value("High", Self::High).Value("Low", Self::Low);
}

namespace PelkPhoto::Presets {

int PhotoPresetResolutionExtensions::GetWidth(PhotoPresetResolution resolution) {
    return resolution == PhotoPresetResolution::Low ? 512 : 1024;
}

int PhotoPresetResolutionExtensions::GetHeight(PhotoPresetResolution resolution) {
    return resolution == PhotoPresetResolution::Low ? 512 : 1024;
}

} // namespace PelkPhoto::Presets
