#pragma once

#include "engine/core/math/Color.h"

namespace Engine {

// Colour (its alpha unused) at a time in [0, 1].
struct GradientColorKey {
    Color color;
    float time = 0.0f;

    constexpr GradientColorKey() = default;
    constexpr GradientColorKey(const Color& color_, float time_) : color(color_), time(time_) {}
};

} // namespace Engine
