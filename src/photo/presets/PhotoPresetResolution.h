/*
 * Two size choices for a photograph, with High as the zero value.
 */
#pragma once

namespace PelkPhoto::Presets {

enum class PhotoPresetResolution { High = 0, Low = 1 };

} // namespace PelkPhoto::Presets
