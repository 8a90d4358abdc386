#pragma once

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"

namespace PelkDrawing {

// One point of a stroke, in the space of the drawing surface's parent.
struct LinePoint {
    Engine::Color Color;
    Engine::Vector2 Position;
    float Weight = 0.0f; // half the stroke width here

    // The colour with alpha 0, for the fading fringe.
    Engine::Color Transparent() const { return {Color.r, Color.g, Color.b, 0.0f}; }

    bool operator==(const LinePoint&) const = default;
};

} // namespace PelkDrawing
