/*
 * Gives the math tests gtest assertions that compare vectors and rotations within a tolerance.
 * Each helper returns an AssertionResult, so a test wraps it in EXPECT_TRUE and a failure prints
 * the actual and expected values.
 */
#pragma once

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector4.h"

#include <gtest/gtest.h>

namespace Engine::Testing {

inline ::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    // The tolerance is absolute and applies per component, not to the distance. A NaN makes its
    // comparison false and so ends in the failure result.
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << actual.x << ", " << actual.y << ", " << actual.z
                                         << ") expected (" << expected.x << ", " << expected.y << ", " << expected.z
                                         << ")";
}

inline ::testing::AssertionResult Near(const Vector4& actual, const Vector4& expected, float tolerance = 1e-5f) {
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance && std::fabs(actual.w - expected.w) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << actual.ToString() << " expected " << expected.ToString();
}

// Same rotation (q and -q count as equal).
inline ::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                               float tolerance = 1e-5f) {
    // For unit quaternions the dot product is the cosine of half the angle between them, so the
    // default 1e-5 accepts rotations up to about 0.5 degrees apart.
    if (std::fabs(Quaternion::Dot(actual, expected)) >= 1.0f - tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << actual.x << ", " << actual.y << ", " << actual.z << ", "
                                         << actual.w << ") expected (" << expected.x << ", " << expected.y << ", "
                                         << expected.z << ", " << expected.w << ")";
}

} // namespace Engine::Testing
