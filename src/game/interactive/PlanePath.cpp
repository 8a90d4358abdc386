/*
 * Answers two questions about a plane's straight course, one with a physics line cast and one with
 * a vector projection, and keeps no state between calls.
 */
#include "src/game/interactive/PlanePath.h"

#include "src/game/flying/PlaneController.h"

#include "engine/physics2d/Physics2D.h"

namespace Aerivo::Interactive {

bool PlanePath::Crosses(Flying::PlaneController& plane, const Engine::Collider2D* collider, float leadTime, float z,
                        std::span<Engine::RaycastHit2D> buffer) {
    if (!collider) return false;
    const Engine::Vector2 start = plane.Position();
    const Engine::Vector2 end = start + plane.Velocity() * leadTime;
    const int count = Engine::Physics2D::LinecastNonAlloc(start, end, buffer, Engine::Physics2D::AllLayers, z, z);
    // Only the first count entries come from this cast; later ones may be left over from an
    // earlier use of the buffer.
    for (int i = 0; i < count; ++i)
        if (buffer[static_cast<size_t>(i)].collider == collider) return true;
    return false;
}

Engine::Vector2 PlanePath::NearestPointOnLine(const Engine::Vector2& planePosition,
                                              const Engine::Vector2& planeVelocity, const Engine::Vector2& point) {
    const Engine::Vector2 along = planeVelocity.Normalized();
    // For a plane at (0, 0) with velocity (2, 0) and the point (3, 4), the dot product is -3,
    // which gives (3, 0).
    return planePosition - along * Engine::Vector2::Dot(planePosition - point, along);
}

} // namespace Aerivo::Interactive
