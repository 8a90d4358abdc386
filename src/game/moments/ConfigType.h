#pragma once

#include <cstdint>

namespace Aerivo::Moments {

// How a photo set's content set applies a moment's value; only toggling a child has an effect.
enum class ConfigType : int32_t { ToggleObject = 0, ChangeAnimationFrame = 1, ChangeColor = 2 };

} // namespace Aerivo::Moments
