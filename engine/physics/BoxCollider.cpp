/*
 * Tests a ray against a box in local space by cutting it with the three pairs of faces. The ray is
 * inside the box between the last entry and the first exit, and it misses when the entry comes
 * after the exit.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Log.h"

#include <cmath>

namespace Engine {

void BoxCollider::SetSize(const Vector3& size) {
    // Written as a negated >= so that NaN is refused too; 0 is allowed.
    if (!(size.x >= 0.0f) || !(size.y >= 0.0f) || !(size.z >= 0.0f)) {
        Log::Error("A BoxCollider's size cannot be negative.", this);
        return;
    }
    m_Size = size;
}

Bounds BoxCollider::GetBounds() const {
    return LocalBoundsToWorld(m_Center - m_Size * 0.5f, m_Center + m_Size * 0.5f);
}

bool BoxCollider::RaycastWorld(const Vector3& origin, const Vector3& direction, float maxDistance,
                               RaycastHit& hit) const {
    Vector3 o, d;
    if (!ToLocal(origin, direction, o, d)) return false;
    const Vector3 lo = m_Center - m_Size * 0.5f, hi = m_Center + m_Size * 0.5f;
    float enter = -Mathf::Infinity, exit = Mathf::Infinity;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0.0f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        // For a unit box at the origin and a ray from x = -2 along +x, t0 is 1.5 and t1 is 2.5:
        // the hit is at 1.5 with normal -x.
        float t0 = (lo[i] - o[i]) / d[i], t1 = (hi[i] - o[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            axis = i;
        }
        exit = std::min(exit, t1);
    }
    // Starting inside (enter < 0) is not a hit.
    if (axis < 0 || enter > exit || enter < 0.0f || enter > maxDistance) return false;
    Vector3 normal;
    normal[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
    hit.distance = enter;
    hit.point = origin + direction * enter;
    hit.normal = NormalToWorld(normal);
    return true;
}

} // namespace Engine
