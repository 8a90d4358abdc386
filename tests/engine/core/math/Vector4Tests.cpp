/*
 * Checks Vector4 conversions, products, lengths, interpolation and formatting against small
 * hand-computed values.
 */
#include "engine/core/math/Vector4.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(Vector4, ConversionsAndOperations) {
    // Implicit widening fills the missing components with 0, including w.
    const Vector4 fromV3 = Vector3(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(fromV3, Vector4(1.0f, 2.0f, 3.0f, 0.0f));
    const Vector4 fromV2 = Vector2(1.0f, 2.0f);
    EXPECT_EQ(fromV2, Vector4(1.0f, 2.0f, 0.0f, 0.0f));
    const Vector4 v(1.0f, 2.0f, 3.0f, 4.0f);
    EXPECT_EQ(v.ToVector3(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(v.ToVector2(), Vector2(1.0f, 2.0f));
    EXPECT_FLOAT_EQ(Vector4::Dot(v, Vector4::One()), 10.0f);
    EXPECT_FLOAT_EQ(v.SqrMagnitude(), 30.0f);
    EXPECT_FLOAT_EQ(Vector4(1.0f, 1.0f, 1.0f, 1.0f).Magnitude(), 2.0f);
    // w counts towards the length like the other components, so a vector with only w set
    // normalizes to w = 1, and one of length 1e-6 becomes zero.
    EXPECT_EQ(Vector4(0.0f, 0.0f, 0.0f, 3.0f).Normalized(), Vector4(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(Vector4(0.0f, 0.0f, 0.0f, 1e-6f).Normalized(), Vector4::Zero());
    EXPECT_EQ(Vector4::Lerp(Vector4::Zero(), v, 0.5f), v * 0.5f);
    // The factor 3 is clamped to 1, so the end point comes back unchanged.
    EXPECT_EQ(Vector4::Lerp(Vector4::Zero(), v, 3.0f), v);
    EXPECT_EQ(v + v - v * 2.0f, Vector4::Zero());
    EXPECT_EQ(v / 2.0f, 0.5f * v);
    EXPECT_EQ(v[3], 4.0f);
    EXPECT_EQ(v.ToString(), "(1.00, 2.00, 3.00, 4.00)");
}

} // namespace
} // namespace Engine
