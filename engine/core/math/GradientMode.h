#pragma once

namespace Engine {

enum class GradientMode {
    Blend, // interpolate between neighbouring keys
    Fixed, // take the next key at or after the evaluated time
};

} // namespace Engine
