#pragma once

#include "engine/core/math/Vector3.h"

namespace Engine {

// The points p with Dot(normal, p) + distance = 0; the normal's side is the positive one.
struct Plane {
    Vector3 normal = Vector3::Up();
    float distance = 0.0f;

    constexpr Plane() = default;
    // The normal is normalised; distance is scaled with it.
    Plane(const Vector3& normal_, float distance_) {
        const float length = normal_.Magnitude();
        normal = length > 0.0f ? normal_ / length : Vector3::Up();
        distance = length > 0.0f ? distance_ / length : 0.0f;
    }
    // Through the point, facing along the normal.
    Plane(const Vector3& normal_, const Vector3& point) : Plane(normal_, 0.0f) {
        distance = -Vector3::Dot(normal, point);
    }

    // Signed: positive on the normal's side.
    constexpr float GetDistanceToPoint(const Vector3& point) const { return Vector3::Dot(normal, point) + distance; }
    constexpr bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }
};

} // namespace Engine
