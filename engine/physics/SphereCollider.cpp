/*
 * Answers ray casts against a sphere by solving a quadratic in world space; the centre and radius
 * are worked out from the transform on each call, so nothing has to be refreshed when it moves.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace Engine {

void SphereCollider::SetRadius(float radius) {
    // Written as a negated >= so that NaN is refused too.
    if (!(radius >= 0.0f)) {
        Log::Error("A SphereCollider's radius cannot be negative.", this);
        return;
    }
    m_Radius = radius;
}

float SphereCollider::WorldRadius() const {
    const Vector3 s = GetTransform()->LossyScale();
    return m_Radius * Mathf::Max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

Bounds SphereCollider::GetBounds() const {
    const float r = WorldRadius();
    return Bounds(GetTransform()->TransformPoint(m_Center), Vector3(r, r, r) * 2.0f);
}

bool SphereCollider::RaycastWorld(const Vector3& origin, const Vector3& direction, float maxDistance,
                                  RaycastHit& hit) const {
    const Vector3 center = GetTransform()->TransformPoint(m_Center);
    const float r = WorldRadius();
    const Vector3 m = origin - center;
    const float c = Vector3::Dot(m, m) - r * r;
    if (c <= 0.0f) return false; // starts inside
    const float b = Vector3::Dot(m, direction);
    // The roots of t*t + 2bt + c = 0, which holds for a unit direction. Radius 1, origin 3 before
    // the centre: c = 8, b = -3, discriminant 1, so t = 2, the nearer root.
    const float discriminant = b * b - c;
    if (b > 0.0f || discriminant < 0.0f) return false;
    const float t = -b - std::sqrt(discriminant);
    if (t > maxDistance) return false;
    hit.distance = t;
    hit.point = origin + direction * t;
    hit.normal = (hit.point - center).Normalized();
    return true;
}

} // namespace Engine
