/*
 * Stateless helpers for wrapping values into a period, Bezier curves, signed angles, polar and
 * spherical coordinates, and the normal distribution. SignedAngle works in degrees, whereas the
 * coordinate conversions take and return radians.
 */
#include "src/utils/MathUtil.h"

#include "engine/core/Random.h"
#include "engine/core/math/Quaternion.h"

#include <cmath>

namespace PelkUtils {

using Engine::Vector3;

// The remainder lies strictly between -p and p, so one correction is enough. With period 360 and
// shift 0, 190 becomes -170 and -180 becomes 180. With shift 180, 0 gives -180, then 180, then
// 360.
float MathUtil::WrappedPeriodic(float t, float period, float shift) {
    const float p = std::fabs(period);
    float a = std::fmod(t - shift, p); // the remainder takes the sign of the dividend
    if (a <= -p / 2.0f)
        a += p;
    else if (a > p / 2.0f)
        a -= p;
    return a + shift;
}

// The weights add up to 1; at t = 0.5 they are 0.25, 0.5 and 0.25. t is not clamped, so values
// outside 0..1 extrapolate.
Vector3 MathUtil::Bezier(const Vector3& p0, const Vector3& p1, const Vector3& p2, float t) {
    const float u = 1.0f - t;
    return p0 * (u * u) + p1 * (2.0f * u * t) + p2 * (t * t);
}

Vector3 MathUtil::Bezier(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    const float u = 1.0f - t;
    return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
}

// The derivative of the cubic curve by t, not normalized: 3 * (p1 - p0) at t = 0 and 3 * (p3 - p2)
// at t = 1.
Vector3 MathUtil::BezierTangent(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    const float u = 1.0f - t;
    return p0 * (-3.0f * u * u) + p1 * (3.0f * u * u - 6.0f * u * t) + p2 * (6.0f * u * t - 3.0f * t * t) +
           p3 * (3.0f * t * t);
}

float MathUtil::RandomSign() {
    return Engine::Random::Range(0, 2) == 0 ? 1.0f : -1.0f;
}

// With the z axis as positive, x to y gives 90 and y to x gives -90. A cross product perpendicular
// to the axis keeps the positive sign.
float MathUtil::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& positiveAxis) {
    const Vector3 cross = Vector3::Cross(from, to);
    if (cross.SqrMagnitude() == 0.0f) return 0.0f;
    const float angle = Vector3::Angle(from, to);
    return Vector3::Dot(cross, positiveAxis) < 0.0f ? -angle : angle;
}

// Turns the point (Radius, 0) about z; the factor converts radians to the degrees AngleAxis takes.
Engine::Vector2 MathUtil::PolarToCartesian(const Polar& polar) {
    const Vector3 turned = Engine::Quaternion::AngleAxis(polar.Theta * 57.29578f, Vector3(0.0f, 0.0f, 1.0f)) *
                           Vector3(polar.Radius, 0.0f, 0.0f);
    return Engine::Vector2(turned.x, turned.y);
}

Polar MathUtil::CartesianToPolar(const Engine::Vector2& point) {
    return {point.Magnitude(), std::atan2(point.y, point.x)};
}

Vector3 MathUtil::SphericalToCartesian(const Spherical& s) {
    return SphericalToCartesian(s.Radius, s.Theta, s.Phi);
}

// theta turns about z starting from x, and phi is measured from +z, so phi = 0 gives (0, 0,
// radius).
Vector3 MathUtil::SphericalToCartesian(float radius, float theta, float phi) {
    return Vector3(radius * std::cos(theta) * std::sin(phi), radius * std::sin(theta) * std::sin(phi),
                   radius * std::cos(phi));
}

Spherical MathUtil::CartesianToSpherical(const Vector3& point) {
    const float radius = point.Magnitude();
    return {radius, std::atan2(point.y, point.x), std::acos(point.z / radius)};
}

float MathUtil::Gaussian01(float x) {
    return std::exp(-x * x / 2.0f) / SQRT_TWO_PI;
}

// The second division keeps the area under the curve at 1. For mean 10, deviation 2 and x = 12 it
// gives 0.242 / 2 = 0.121.
float MathUtil::Gaussian(float mean, float standardDeviation, float x) {
    return Gaussian01((x - mean) / standardDeviation) / standardDeviation;
}

} // namespace PelkUtils
