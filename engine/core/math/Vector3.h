/*
 * Three-float vector type with its operators; the turning and spring methods have their bodies in
 * the source file. Inside the struct, differences and scaled results are written out per
 * component, because the free operators are declared only after it. Lengths and angles derive from
 * SqrMagnitude, Dot and Cross. Vector2.h comes first to supply the complete Vector2, and the last
 * definition here completes that type's conversion from Vector3, which had to wait for this
 * struct.
 */
#pragma once

#include "engine/core/math/Vector2.h"

#include <string>

namespace Engine {

// Left-handed: x right, y up, z forward (into the screen).
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    // z keeps its default of 0.
    constexpr Vector3(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // z = 0.
    constexpr Vector3(const Vector2& v) : x(v.x), y(v.y) {}

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }

    // Index 0 is x, 1 y, anything else z.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    // Enough for comparing lengths, since squares of lengths keep their order and no root is
    // needed.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // The zero vector when the magnitude is 1e-5 or less.
    Vector3 Normalized() const {
        const float m = Magnitude();
        // The cutoff keeps a zero length out of the division, so callers get a zero vector instead
        // of NaN and must allow for a result that is not unit length.
        return m > 1e-5f ? Vector3(x / m, y / m, z / m) : Zero();
    }
    void Normalize() { *this = Normalized(); }

    constexpr Vector3& operator+=(const Vector3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(const Vector3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }

    static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        // Perpendicular to both inputs, with length |a| |b| sin(angle). Cross(Right, Up) is (0, 0,
        // 1), which is Forward; swapping the arguments negates the result.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) {
        return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).Magnitude();
    }
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        // t is used as given, so -0.5 lands half the distance behind a and 2 lands as far beyond b
        // as b is from a.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        // Clamping t first keeps the result between the two end points.
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
        const Vector3 d(target.x - current.x, target.y - current.y, target.z - current.z);
        const float sqr = d.SqrMagnitude();
        // Within reach the exact target is returned, so repeated calls settle on it. Equal points
        // also leave here, which keeps the division below from having a zero divisor. A negative
        // maxDistanceDelta fails the reach test and moves current away from target.
        if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
        // A step of 2 over a distance of 5 gives f = 0.4, the share of d to travel.
        const float f = maxDistanceDelta / std::sqrt(sqr);
        return {current.x + d.x * f, current.y + d.y * f, current.z + d.z * f};
    }
    // Unsigned angle in degrees, 0..180; 0 when either vector is (near) zero.
    static float Angle(const Vector3& from, const Vector3& to) {
        // One root of the product replaces two separate lengths; neither input has to be
        // normalized.
        const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denominator < 1e-15f) return 0.0f;
        // The clamp absorbs rounding: a quotient of 1.0000001 for parallel vectors would make acos
        // return NaN.
        return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Angle from -> to, negative when the rotation runs the other way round axis.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
        // Right to Up has the cross product (0, 0, 1), so the result is 90 about Forward and -90
        // about Back. The axis only decides the sign; the angle is not measured in the plane
        // perpendicular to it.
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }
    // Projection onto the line along onNormal; zero for a (near) zero onNormal.
    static constexpr Vector3 Project(const Vector3& v, const Vector3& onNormal) {
        const float sqr = Dot(onNormal, onNormal);
        if (sqr < Mathf::Epsilon) return Zero();
        // Dividing by the squared length lets onNormal have any length: for v = (2, 3, 0) and
        // onNormal = (0, 2, 0), f is 6 / 4 = 1.5 and the projection is (0, 3, 0).
        const float f = Dot(v, onNormal) / sqr;
        return {onNormal.x * f, onNormal.y * f, onNormal.z * f};
    }
    static constexpr Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
        // Removing the part along the normal leaves the part in the plane. With a near-zero normal
        // Project returns zero, so v comes back unchanged.
        const Vector3 p = Project(v, planeNormal);
        return {v.x - p.x, v.y - p.y, v.z - p.z};
    }
    // Reflects direction off the plane with the given (unit) normal.
    static constexpr Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
        // Subtracts the component along the normal twice: (1, -1, 0) on normal (0, 1, 0) gives f =
        // 2 and the result (1, 1, 0). A normal that is not unit length would scale this correction
        // wrongly.
        const float f = -2.0f * Dot(normal, direction);
        return {f * normal.x + direction.x, f * normal.y + direction.y, f * normal.z + direction.z};
    }
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        const float sqr = v.SqrMagnitude();
        // Vectors within the limit, a zero vector included, are returned untouched and never reach
        // the division.
        if (sqr <= maxLength * maxLength) return v;
        const float f = maxLength / std::sqrt(sqr);
        return {v.x * f, v.y * f, v.z * f};
    }
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Spherical interpolation of directions: the angle and the length are interpolated (t clamped to 0..1).
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // With t outside 0..1 both the turn and the length change continue past the end vectors.
    static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
    // Turns current toward target by at most maxDegreesDelta and changes its length by at most maxMagnitudeDelta.
    static Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxDegreesDelta,
                                 float maxMagnitudeDelta);
    // Critically damped approach toward target; the caller keeps velocity between frames. Never passes the target.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                              float deltaTime) {
        // The infinite speed removes the limit on the change, leaving smoothTime to set the pace.
        return SmoothDamp(current, target, velocity, smoothTime, Mathf::Infinity, deltaTime);
    }

    // "(1.00, 2.00, 3.00)"
    std::string ToString() const;
};

constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator-(const Vector3& v) {
    return {-v.x, -v.y, -v.z};
}
// Per component, the same result as Scale; it is neither the dot nor the cross product.
constexpr Vector3 operator*(const Vector3& a, const Vector3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
constexpr Vector3 operator*(const Vector3& v, float s) {
    return {v.x * s, v.y * s, v.z * s};
}
constexpr Vector3 operator*(float s, const Vector3& v) {
    return {v.x * s, v.y * s, v.z * s};
}
constexpr Vector3 operator/(const Vector3& v, float s) {
    return {v.x / s, v.y / s, v.z / s};
}
// Each component of b must be non-zero for a finite result.
constexpr Vector3 operator/(const Vector3& a, const Vector3& b) {
    return {a.x / b.x, a.y / b.y, a.z / b.z};
}
// Approximate: equal when the squared length of the difference is below 1e-10.
constexpr bool operator==(const Vector3& a, const Vector3& b) {
    // Vectors less than about 1e-5 apart compare equal, so this must not serve as an exact test or
    // be paired with a hash of the raw floats.
    return (a - b).SqrMagnitude() < 1e-10f;
}
constexpr bool operator!=(const Vector3& a, const Vector3& b) {
    // Negating operator== keeps both on one tolerance; a vector with a NaN component is unequal
    // even to itself.
    return !(a == b);
}

// Placed after Vector3 because it reads v.x and v.y, which needs the complete type.
constexpr Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

} // namespace Engine
