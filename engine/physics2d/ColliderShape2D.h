#pragma once

#include "engine/core/math/Vector2.h"

#include <vector>

namespace Engine {

// One primitive of a collider, in the collider's local space (its offset applied, before the transform's
// scale): a circle (centre and radius), a convex polygon of 3 to 8 points, or a two-sided segment.
struct ColliderShape2D {
    enum class Kind { Circle, Polygon, Edge };
    Kind kind = Kind::Circle;
    std::vector<Vector2> points;
    float radius = 0.0f;
};

} // namespace Engine
