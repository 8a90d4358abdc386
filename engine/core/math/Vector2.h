/*
 * Two-float vector arithmetic, mostly constexpr and inline. Lengths derive from SqrMagnitude, and
 * limits are tested on squares so that a root is taken just where it is needed. This header and
 * Vector3.h include each other: Vector3 is only declared at the top, and the include at the bottom
 * brings its definition and the body of the converting constructor. That include must stay below
 * the struct, because Vector3 needs the complete Vector2.
 */
#pragma once

#include "engine/core/math/Mathf.h"

#include <string>

namespace Engine {

// A declaration is enough for the reference parameter of the constructor; reading v.x needs the
// full type.
struct Vector3;

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Drops z.
    constexpr Vector2(const Vector3& v);

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    // Index 0 is x, anything else y.
    constexpr float& operator[](int i) { return i == 0 ? x : y; }
    constexpr float operator[](int i) const { return i == 0 ? x : y; }

    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // The zero vector when the magnitude is 1e-5 or less.
    Vector2 Normalized() const {
        const float m = Magnitude();
        // Dividing by a zero or tiny length would give NaN or unreliable directions, hence the
        // cutoff.
        return m > 1e-5f ? Vector2(x / m, y / m) : Zero();
    }
    void Normalize() { *this = Normalized(); }

    constexpr Vector2& operator+=(const Vector2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(const Vector2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) { return Vector2(a.x - b.x, a.y - b.y).Magnitude(); }
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        // t outside 0..1 extrapolates: from 0 to 10, t = 1.5 gives 15.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
        const Vector2 d(target.x - current.x, target.y - current.y);
        const float sqr = d.SqrMagnitude();
        // Returning target itself makes arrival exact, and the zero test prevents 0 / 0 below. A
        // negative maxDistanceDelta skips the distance test and so moves away from target.
        if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
        const float m = std::sqrt(sqr);
        // From (0, 0) toward (3, 4) with a step of 2, m is 5 and the result is (1.2, 1.6).
        return {current.x + d.x / m * maxDistanceDelta, current.y + d.y / m * maxDistanceDelta};
    }
    // Unsigned angle in degrees, 0..180; 0 when either vector is (near) zero.
    static float Angle(const Vector2& from, const Vector2& to) {
        // The root of the product equals the product of both lengths, with one root instead of
        // two.
        const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denominator < 1e-15f) return 0.0f;
        // Rounding can push the quotient slightly past 1 or -1, where acos returns NaN.
        return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Counter-clockwise positive, -180..180.
    static float SignedAngle(const Vector2& from, const Vector2& to) {
        // The 2D cross product tells the turning direction: (1, 0) to (0, 1) gives 1 and so 90
        // degrees, the reverse gives -1 and so -90.
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
    // Rotated by +90 degrees (counter-clockwise).
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    // Reflects direction off the plane with the given (unit) normal.
    static constexpr Vector2 Reflect(const Vector2& direction, const Vector2& normal) {
        // Direction (1, -1) on normal (0, 1): the dot product is -1, f is 2 and the result is (1,
        // 1).
        const float f = -2.0f * Dot(normal, direction);
        return {f * normal.x + direction.x, f * normal.y + direction.y};
    }
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
        const float sqr = v.SqrMagnitude();
        // A zero vector leaves here too, so the division below has a non-zero length.
        if (sqr <= maxLength * maxLength) return v;
        const float m = std::sqrt(sqr);
        return {v.x / m * maxLength, v.y / m * maxLength};
    }
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    // Critically damped approach toward target; the caller keeps velocity between frames. Never passes the target.
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity, float smoothTime,
                              float deltaTime) {
        // An infinite maxSpeed makes the limit on the change infinite, so the change is not
        // clamped.
        return SmoothDamp(current, target, velocity, smoothTime, Mathf::Infinity, deltaTime);
    }

    // "(1.00, 2.00)"
    std::string ToString() const;
};

constexpr Vector2 operator+(const Vector2& a, const Vector2& b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(const Vector2& a, const Vector2& b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator-(const Vector2& v) {
    return {-v.x, -v.y};
}
// Multiplies per component; Dot gives the scalar product.
constexpr Vector2 operator*(const Vector2& a, const Vector2& b) {
    return {a.x * b.x, a.y * b.y};
}
constexpr Vector2 operator*(const Vector2& v, float s) {
    return {v.x * s, v.y * s};
}
constexpr Vector2 operator*(float s, const Vector2& v) {
    return {v.x * s, v.y * s};
}
constexpr Vector2 operator/(const Vector2& v, float s) {
    return {v.x / s, v.y / s};
}
constexpr Vector2 operator/(const Vector2& a, const Vector2& b) {
    return {a.x / b.x, a.y / b.y};
}
// Approximate: equal when the squared length of the difference is below 1e-10.
constexpr bool operator==(const Vector2& a, const Vector2& b) {
    // The tolerance is a distance of about 1e-5, so equality is not transitive: a chain of
    // near-equal vectors can end far apart.
    return (a - b).SqrMagnitude() < 1e-10f;
}
constexpr bool operator!=(const Vector2& a, const Vector2& b) {
    return !(a == b);
}

} // namespace Engine

#include "engine/core/math/Vector3.h"
