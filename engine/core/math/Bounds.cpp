/*
 * Finds where a ray meets the box by narrowing an interval along it, one pair of faces at a time,
 * and prints the box as text.
 */
#include "engine/core/math/Bounds.h"

#include <utility>

namespace Engine {

bool Bounds::IntersectRay(const Vector3& origin, const Vector3& direction, float& distance) const {
    const Vector3 d = direction.Normalized();
    if (d.SqrMagnitude() == 0.0f) return false;
    const Vector3 lo = Min();
    const Vector3 hi = Max();
    float tMin = Mathf::NegativeInfinity;
    float tMax = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(d[axis]) < 1e-12f) {
            // Parallel to this pair of faces: the origin must lie between them.
            if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return false;
            continue;
        }
        float t1 = (lo[axis] - origin[axis]) / d[axis];
        float t2 = (hi[axis] - origin[axis]) / d[axis];
        // A negative direction meets the high face first; the swap keeps t1 as the entry.
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        // The ray leaves one pair of faces before it enters another.
        if (tMin > tMax) return false;
    }
    if (tMax < 0.0f) return false;
    // A negative entry means the origin is already inside.
    distance = std::max(tMin, 0.0f);
    return true;
}

std::string Bounds::ToString() const {
    return "Center: " + center.ToString() + ", Extents: " + extents.ToString();
}

} // namespace Engine
