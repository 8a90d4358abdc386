#pragma once

#include "src/photo/presets/PhotoPresetResolution.h"

namespace PelkPhoto::Presets {

// Pixel sizes of the resolutions: 512 for Low, 1024 for every other value.
class PhotoPresetResolutionExtensions {
public:
    static int GetWidth(PhotoPresetResolution resolution);
    static int GetHeight(PhotoPresetResolution resolution);
};

} // namespace PelkPhoto::Presets
