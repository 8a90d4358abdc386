/*
 * Builds, inverts and takes apart 4x4 transforms. TRS composes a matrix from position, rotation
 * and scale; LossyScale and Rotation recover the last two from its basis columns, agreeing that a
 * mirror is reported on x. Determinant and Inverse share one double-precision routine, whose
 * output array is valid only for a finite, non-zero determinant. The projections assume a view
 * space looking down -z, whereas LookAt points +z at its target.
 */
#include "engine/core/math/Matrix4x4.h"

#include <cstdio>

namespace Engine {

namespace {

// Inverse by 2x2 sub-determinants of the top and bottom row pairs, in double so that near-singular
// matrices keep their precision. Returns the determinant; out is the adjugate divided by it.
double InvertInto(const Matrix4x4& a, double out[4][4]) {
    // Widening comes before multiplying: the product of two floats fits a double exactly, so the
    // subtractions below lose far less to cancellation.
    auto e = [&a](int row, int col) { return static_cast<double>(a(row, col)); };
    const double s0 = e(0, 0) * e(1, 1) - e(1, 0) * e(0, 1);
    const double s1 = e(0, 0) * e(1, 2) - e(1, 0) * e(0, 2);
    const double s2 = e(0, 0) * e(1, 3) - e(1, 0) * e(0, 3);
    const double s3 = e(0, 1) * e(1, 2) - e(1, 1) * e(0, 2);
    const double s4 = e(0, 1) * e(1, 3) - e(1, 1) * e(0, 3);
    const double s5 = e(0, 2) * e(1, 3) - e(1, 2) * e(0, 3);
    const double c5 = e(2, 2) * e(3, 3) - e(3, 2) * e(2, 3);
    const double c4 = e(2, 1) * e(3, 3) - e(3, 1) * e(2, 3);
    const double c3 = e(2, 1) * e(3, 2) - e(3, 1) * e(2, 2);
    const double c2 = e(2, 0) * e(3, 3) - e(3, 0) * e(2, 3);
    const double c1 = e(2, 0) * e(3, 2) - e(3, 0) * e(2, 2);
    const double c0 = e(2, 0) * e(3, 1) - e(3, 0) * e(2, 1);
    // Expansion along row pairs: each s, from rows 0 and 1, multiplies the c built from the two
    // columns it leaves out, in rows 2 and 3.
    const double det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // Returns with out unwritten, so a caller must test the determinant before reading it.
    if (det == 0.0 || !std::isfinite(det)) return det;
    const double inv = 1.0 / det;
    out[0][0] = (e(1, 1) * c5 - e(1, 2) * c4 + e(1, 3) * c3) * inv;
    out[0][1] = (-e(0, 1) * c5 + e(0, 2) * c4 - e(0, 3) * c3) * inv;
    out[0][2] = (e(3, 1) * s5 - e(3, 2) * s4 + e(3, 3) * s3) * inv;
    out[0][3] = (-e(2, 1) * s5 + e(2, 2) * s4 - e(2, 3) * s3) * inv;
    out[1][0] = (-e(1, 0) * c5 + e(1, 2) * c2 - e(1, 3) * c1) * inv;
    out[1][1] = (e(0, 0) * c5 - e(0, 2) * c2 + e(0, 3) * c1) * inv;
    out[1][2] = (-e(3, 0) * s5 + e(3, 2) * s2 - e(3, 3) * s1) * inv;
    out[1][3] = (e(2, 0) * s5 - e(2, 2) * s2 + e(2, 3) * s1) * inv;
    out[2][0] = (e(1, 0) * c4 - e(1, 1) * c2 + e(1, 3) * c0) * inv;
    out[2][1] = (-e(0, 0) * c4 + e(0, 1) * c2 - e(0, 3) * c0) * inv;
    out[2][2] = (e(3, 0) * s4 - e(3, 1) * s2 + e(3, 3) * s0) * inv;
    out[2][3] = (-e(2, 0) * s4 + e(2, 1) * s2 - e(2, 3) * s0) * inv;
    out[3][0] = (-e(1, 0) * c3 + e(1, 1) * c1 - e(1, 2) * c0) * inv;
    out[3][1] = (e(0, 0) * c3 - e(0, 1) * c1 + e(0, 2) * c0) * inv;
    out[3][2] = (-e(3, 0) * s3 + e(3, 1) * s1 - e(3, 2) * s0) * inv;
    out[3][3] = (e(2, 0) * s3 - e(2, 1) * s1 + e(2, 2) * s0) * inv;
    return det;
}

} // namespace

float Matrix4x4::Determinant() const {
    double scratch[4][4];
    // Narrowing can give 0 for a matrix that Inverse still handles: a uniform scale of 1e-16 has
    // determinant 1e-48, below the float range.
    return static_cast<float>(InvertInto(*this, scratch));
}

Matrix4x4 Matrix4x4::Inverse() const {
    double out[4][4];
    const double det = InvertInto(*this, out);
    if (det == 0.0 || !std::isfinite(det)) return Zero();
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            r(row, col) = static_cast<float>(out[row][col]);
    return r;
}

Vector3 Matrix4x4::LossyScale() const {
    const Vector3 c0(m[0], m[1], m[2]);
    const Vector3 c1(m[4], m[5], m[6]);
    const Vector3 c2(m[8], m[9], m[10]);
    Vector3 s(c0.Magnitude(), c1.Magnitude(), c2.Magnitude());
    // A negative triple product means an odd number of mirrored axes, but not which one. Scale(1,
    // -2, 3) therefore reads back as (-1, 2, 3), and two mirrored axes show no sign at all.
    if (Vector3::Dot(Vector3::Cross(c0, c1), c2) < 0.0f) s.x = -s.x;
    return s;
}

// Column 0 is not read, since LookRotation rebuilds right from up and forward. For Scale(1, -2, 3)
// this gives a half turn about z, which combined with the (-1, 2, 3) of LossyScale restores the
// matrix.
Quaternion Matrix4x4::Rotation() const {
    const Vector3 up(m[4], m[5], m[6]);
    const Vector3 forward(m[8], m[9], m[10]);
    return Quaternion::LookRotation(forward, up);
}

// Expects a unit quaternion, as nothing is normalised here. A quarter turn about z has zz = wz =
// 1, so column 0 becomes (0, 1, 0) and +x goes to +y.
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 r = Identity();
    r(0, 0) = 1.0f - (yy + zz);
    r(0, 1) = xy - wz;
    r(0, 2) = xz + wy;
    r(1, 0) = xy + wz;
    r(1, 1) = 1.0f - (xx + zz);
    r(1, 2) = yz - wx;
    r(2, 0) = xz - wy;
    r(2, 1) = yz + wx;
    r(2, 2) = 1.0f - (xx + yy);
    return r;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& pos, const Quaternion& rot, const Vector3& scale) {
    Matrix4x4 r = Rotate(rot);
    // Scaling the columns equals multiplying by a scale matrix on the right, so the scale acts
    // along the object's own axes before it is turned.
    for (int row = 0; row < 3; ++row) {
        r(row, 0) *= scale.x;
        r(row, 1) *= scale.y;
        r(row, 2) *= scale.z;
    }
    r.m[12] = pos.x;
    r.m[13] = pos.y;
    r.m[14] = pos.z;
    return r;
}

// The two values of each pair must differ, or the divisions give infinity or NaN. With near 1 and
// far 3 the depth is -z - 2, so z = -1 maps to -1 and z = -3 to +1.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r = Identity();
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = -2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    const float cotangent = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
    // Starts from zeros rather than the identity because element (3, 3) must stay 0 for w to be -z
    // alone.
    Matrix4x4 r;
    r(0, 0) = cotangent / aspect;
    r(1, 1) = cotangent;
    r(2, 2) = (zFar + zNear) / (zNear - zFar);
    r(2, 3) = 2.0f * zFar * zNear / (zNear - zFar);
    // Puts -z into w, so the later divide shrinks distant points. With near 1 and far 3, z = -3
    // gives 3 / 3 = 1.
    r(3, 2) = -1.0f;
    return r;
}

// When from equals to, the direction is zero and the rotation falls back to the identity.
Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::One());
}

std::string Matrix4x4::ToString() const {
    std::string s;
    char buffer[256];
    for (int row = 0; row < 4; ++row) {
        // Even the largest floats fit: 46 characters each, so 188 with the separators.
        std::snprintf(buffer, sizeof buffer, "%.5f\t%.5f\t%.5f\t%.5f\n", (*this)(row, 0), (*this)(row, 1),
                      (*this)(row, 2), (*this)(row, 3));
        s += buffer;
    }
    return s;
}

} // namespace Engine
