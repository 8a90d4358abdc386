/*
 * Does the work that the collider shapes share. Raycast checks the input, normalises the direction
 * and leaves the hit test to the shape's RaycastWorld, which can use ToLocal and NormalToWorld to
 * go to local space and back.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Transform.h"

#include <cmath>

namespace Engine {

namespace {
bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
} // namespace

bool Collider::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance) const {
    if (!IsActiveAndEnabled() || !Finite(origin) || !Finite(direction) || std::isnan(maxDistance)) return false;
    const Vector3 dir = direction.Normalized();
    if (dir.SqrMagnitude() == 0.0f || maxDistance < 0.0f) return false;
    // Filled separately so that the caller's hit stays unchanged on a miss.
    RaycastHit result;
    if (!RaycastWorld(origin, dir, maxDistance, result) || result.distance > maxDistance) return false;
    result.collider = const_cast<Collider*>(this);
    hit = result;
    return true;
}

bool Collider::ToLocal(const Vector3& origin, const Vector3& direction, Vector3& localOrigin,
                       Vector3& localDirection) const {
    const Matrix4x4 toLocal = GetTransform()->WorldToLocalMatrix();
    localOrigin = toLocal.MultiplyPoint3x4(origin);
    // Not normalised on purpose: at scale 2 a unit direction becomes 0.5 long, so t = 4 covers 2
    // local units, which are 4 in the world.
    localDirection = toLocal.MultiplyVector(direction);
    // A zero scale leaves no shape to hit.
    return Finite(localOrigin) && Finite(localDirection) && localDirection.SqrMagnitude() > 0.0f;
}

Vector3 Collider::NormalToWorld(const Vector3& localNormal) const {
    // Normals go by the inverse transpose.
    const Matrix4x4 toLocal = GetTransform()->WorldToLocalMatrix();
    return toLocal.Transpose().MultiplyVector(localNormal).Normalized();
}

Bounds Collider::LocalBoundsToWorld(const Vector3& min, const Vector3& max) const {
    const Matrix4x4 toWorld = GetTransform()->LocalToWorldMatrix();
    Bounds bounds(toWorld.MultiplyPoint3x4(min), Vector3::Zero());
    // The bits of i choose the corner: 5 (binary 101) is max.x, min.y, max.z. Under rotation any
    // of the eight can be the outermost.
    for (int i = 1; i < 8; ++i)
        bounds.Encapsulate(toWorld.MultiplyPoint3x4(
            Vector3((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z)));
    return bounds;
}

} // namespace Engine
