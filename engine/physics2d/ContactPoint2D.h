#pragma once

#include "engine/core/math/Vector2.h"

namespace Engine {

// One point of a collision contact, in world space. The normal points from the other collider towards
// the receiving one; separation is negative while the shapes overlap.
struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;
    float separation = 0.0f;
};

} // namespace Engine
