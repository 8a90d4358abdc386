/*
 * Creates, blends and decomposes rotations stored as quaternions. Euler and EulerAngles are a pair
 * and must keep the same axis order. LookRotation builds an orthonormal basis and converts it
 * through FromBasis, or falls back on FromToRotation when up gives no usable right axis. Since q
 * and -q are the same rotation, Angle and the blends take the sign of the dot product into
 * account, and results pass through Normalized wherever rounding or blending could change their
 * length.
 */
#include "engine/core/math/Quaternion.h"

#include <cstdio>

namespace Engine {

namespace {

// Wraps into [0, 360). The last test is needed because narrowing can round up: -1e-9 becomes
// 359.999999999, which as a float is 360.
float WrapDegrees360(double degrees) {
    double a = std::fmod(degrees, 360.0);
    if (a < 0.0) a += 360.0;
    float f = static_cast<float>(a);
    if (f >= 360.0f) f = 0.0f;
    return f;
}

// Rotation from an orthonormal basis given as columns (right, up, forward).
Quaternion FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
    // The trace equals 4w² - 1. The branches pick a component that is large enough to divide by,
    // and s is four times that component. A half turn about y has trace -1, takes the u.y branch
    // with s = 4 and gives (0, 1, 0, 0).
    const float trace = r.x + u.y + f.z;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (r.x > u.y && r.x > f.z) {
        const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    return q.Normalized();
}

} // namespace

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    const float m = axis.Magnitude();
    if (m < 1e-6f) return Identity();
    const float half = angle * Mathf::Deg2Rad * 0.5f;
    // Dividing by the length here normalises the axis in the same step: 90 degrees about (0, 2, 0)
    // gives s = 0.354 and y = 0.707.
    const float s = std::sin(half) / m;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    return AngleAxis(y, Vector3::Up()) * AngleAxis(x, Vector3::Right()) * AngleAxis(z, Vector3::Forward());
}

Vector3 Quaternion::EulerAngles() const {
    // Rotation matrix entries of R = Ry * Rx * Rz, in double so that angles near the poles survive.
    const Quaternion q = Normalized();
    const double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    const double r12 = 2.0 * (qy * qz - qw * qx);
    // Entry r12 is -sin(x). Rounding can push it slightly past 1, where asin would return NaN.
    const double sinX = std::clamp(-r12, -1.0, 1.0);
    double ax, ay, az;
    if (std::fabs(sinX) < 0.9999999) {
        // These entries are the sine and cosine of y, then of z, each times cos(x). As asin keeps
        // x within ±90 degrees, that factor is positive and cancels in atan2.
        const double r02 = 2.0 * (qx * qz + qw * qy);
        const double r22 = 1.0 - 2.0 * (qx * qx + qy * qy);
        const double r10 = 2.0 * (qx * qy + qw * qz);
        const double r11 = 1.0 - 2.0 * (qx * qx + qz * qz);
        ax = std::asin(sinX);
        ay = std::atan2(r02, r22);
        az = std::atan2(r10, r11);
    } else {
        // Looking straight up or down: y and z turn about the same axis, so z is taken as 0.
        const double r00 = 1.0 - 2.0 * (qy * qy + qz * qz);
        const double r20 = 2.0 * (qx * qz - qw * qy);
        ax = sinX > 0.0 ? 3.14159265358979323846 / 2.0 : -3.14159265358979323846 / 2.0;
        // With z at 0, r00 is cos(y) and r20 is -sin(y). The terms used in the other branch vanish
        // here along with cos(x).
        ay = std::atan2(-r20, r00);
        az = 0.0;
    }
    const double toDegrees = 180.0 / 3.14159265358979323846;
    return {WrapDegrees360(ax * toDegrees), WrapDegrees360(ay * toDegrees), WrapDegrees360(az * toDegrees)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    const Quaternion q = Normalized();
    const float cw = Mathf::Clamp(q.w, -1.0f, 1.0f);
    // The sign of w is kept, so the angle may exceed 180: w = -0.5 gives 240 degrees rather than
    // 120 about the opposite axis.
    angle = 2.0f * std::acos(cw) * Mathf::Rad2Deg;
    const float s = std::sqrt(std::max(0.0f, 1.0f - cw * cw));
    // s is the sine of the half angle, zero for a full turn as well as for none; the axis is then
    // undefined and a fixed one is supplied.
    if (s < 1e-6f) {
        axis = Vector3::Right();
        return;
    }
    axis = Vector3(q.x / s, q.y / s, q.z / s);
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    const float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    // Rotations closer than about 0.16 degrees count as equal, because acos is too coarse near 1
    // in single precision.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalized() const {
    const float m = std::sqrt(Dot(*this, *this));
    if (m < 1e-12f) return Identity();
    return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float d = Dot(a, b);
    Quaternion end = b;
    // Negating b keeps its rotation but turns an obtuse arc into the shorter one.
    if (d < 0.0f) {
        d = -d;
        end = {-b.x, -b.y, -b.z, -b.w};
    }
    float wa, wb;
    if (d > 0.9995f) {
        // Nearly the same rotation: a linear blend is exact enough and avoids dividing by sin(0).
        wa = 1.0f - t;
        wb = t;
    } else {
        const float theta = std::acos(d);
        const float s = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    // The linear weights cut across the arc and leave a length below 1, so the sum is normalised.
    return Quaternion(a.x * wa + end.x * wb, a.y * wa + end.y * wb, a.z * wa + end.z * wb, a.w * wa + end.w * wb)
        .Normalized();
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // The sign moves into the weight of b, the same shorter-arc choice as in SlerpUnclamped.
    // Without sine weights the turning speed varies a little with t.
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float wa = 1.0f - t;
    const float wb = t * sign;
    return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb).Normalized();
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return Identity();
    Vector3 r = Vector3::Cross(up, f);
    // The length of r is the sine of the angle between the vectors times the length of up, so a
    // zero or extremely short up also ends here.
    if (r.SqrMagnitude() < 1e-12f) return FromToRotation(Vector3::Forward(), f);
    r = r.Normalized();
    // Already unit length, as f and r are unit and perpendicular. It is up tilted until square to
    // forward.
    const Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f) return Identity();
    const float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return Identity();
    if (d <= -1.0f + 1e-6f) {
        // Opposite directions: a half turn about up (the part of +y square to from), else about forward (+z),
        // so that turning the right axis round keeps +y up and turning the up axis round keeps facing +z.
        Vector3 axis = Vector3::Up() - a * a.y;
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Forward() - a * a.z;
        axis = axis.Normalized();
        // A zero w is the cosine of 90 degrees, half of the 180 degree turn.
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    const Vector3 c = Vector3::Cross(a, b);
    // Normalising (sin, 1 + cos) yields the half angle without trigonometry. From +x to +y it is
    // (0, 0, 1, 1), which becomes (0, 0, 0.707, 0.707), a quarter turn about z.
    return Quaternion(c.x, c.y, c.z, 1.0f + d).Normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // Also keeps the division below from having a zero divisor.
    if (angle == 0.0f) return to;
    // Rotations 90 degrees apart with a step of 30 give t = 1/3. The fraction has no lower limit,
    // so a negative step turns away from to.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

std::string Quaternion::ToString() const {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f, %.2f)", x, y, z, w);
    return buffer;
}

} // namespace Engine
