#pragma once

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"

namespace PelkDrawing {

// A coloured 2D vertex record for tools that keep their own vertex lists.
struct LineVertex {
    Engine::Color color;
    Engine::Vector2 position;
};

} // namespace PelkDrawing
