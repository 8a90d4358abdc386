#pragma once

#include "engine/core/math/Vector2.h"
#include "engine/physics2d/RaycastHit2D.h"

#include <span>

namespace Engine {
class Collider2D;
}

namespace Aerivo::Flying {
class PlaneController;
}

namespace Aerivo::Interactive {

// What the sky's small flyers ask of the plane's course: whether the plane's next stretch of flight runs through
// their body, and the point of its line of motion nearest to them.
class PlanePath {
public:
    // A line cast from the plane along its velocity for leadTime seconds, through all layers and only at depth
    // z, into the caller's buffer (hits beyond its size are not seen): whether one of them is the collider.
    static bool Crosses(Flying::PlaneController& plane, const Engine::Collider2D* collider, float leadTime, float z,
                        std::span<Engine::RaycastHit2D> buffer);
    // The point of the line through planePosition along planeVelocity nearest to point (planePosition itself for a
    // plane at rest).
    static Engine::Vector2 NearestPointOnLine(const Engine::Vector2& planePosition,
                                              const Engine::Vector2& planeVelocity, const Engine::Vector2& point);
};

} // namespace Aerivo::Interactive
