/*
 * Implements the Vector3 operations that turn directions, plus smoothing and text output.
 * SlerpUnclamped and RotateTowards both split their inputs into length and unit direction, turn
 * the direction through TurnUnit and scale the result by a separately computed length. Both fall
 * back to straight-line movement when an input is too short to have a direction.
 */
#include "engine/core/math/Vector3.h"

#include "engine/core/math/VectorSmoothDamp.h"

#include <cstdio>

namespace Engine {

namespace {

// Turns the unit vector from toward the unit vector to by the given fraction of the angle between them.
Vector3 TurnUnit(const Vector3& from, const Vector3& to, float angleRadians, float fraction) {
    // The cross product's length is the sine of the angle, so it vanishes for parallel and
    // opposite vectors; the callers have already filtered out the parallel case.
    Vector3 axis = Vector3::Cross(from, to);
    if (axis.SqrMagnitude() < 1e-12f) {
        // Opposite directions: any axis perpendicular to from will do.
        axis = Vector3::Cross(from, Vector3::Right());
        // from lies along the x axis here, so Up is certain not to be parallel to it.
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(from, Vector3::Up());
    }
    axis = axis.Normalized();
    const float a = angleRadians * fraction;
    // Rotation about an axis perpendicular to from, which is why the usual term along the axis is
    // absent.
    return from * std::cos(a) + Vector3::Cross(axis, from) * std::sin(a);
}

} // namespace

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    const float ma = a.Magnitude();
    const float mb = b.Magnitude();
    if (ma < 1e-6f || mb < 1e-6f) return LerpUnclamped(a, b, t);
    const Vector3 ua = a / ma;
    const Vector3 ub = b / mb;
    const float angle = std::acos(Mathf::Clamp(Dot(ua, ub), -1.0f, 1.0f));
    if (angle < 1e-5f) return LerpUnclamped(a, b, t);
    // Halfway from (1, 0, 0) to (0, 3, 0) is a 45 degree turn with length 2, about (1.41, 1.41,
    // 0).
    return TurnUnit(ua, ub, angle, t) * (ma + (mb - ma) * t);
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxDegreesDelta,
                               float maxMagnitudeDelta) {
    const float mc = current.Magnitude();
    const float mt = target.Magnitude();
    if (mc < 1e-6f || mt < 1e-6f) return MoveTowards(current, target, maxMagnitudeDelta);
    const Vector3 uc = current / mc;
    const Vector3 ut = target / mt;
    const float angle = std::acos(Mathf::Clamp(Dot(uc, ut), -1.0f, 1.0f));
    const float maxRadians = maxDegreesDelta * Mathf::Deg2Rad;
    Vector3 direction = ut;
    // With 90 degrees between the vectors and a limit of 30, the fraction is 1/3. The second test
    // keeps the division away from a near-zero angle.
    if (angle > maxRadians && angle >= 1e-5f) direction = TurnUnit(uc, ut, angle, maxRadians / angle);
    return direction * Mathf::MoveTowards(mc, mt, maxMagnitudeDelta);
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    return VectorSmoothDamp<Vector3, 3>(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

std::string Vector3::ToString() const {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", x, y, z);
    return buffer;
}

} // namespace Engine
