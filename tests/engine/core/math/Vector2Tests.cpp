/*
 * Checks Vector2 arithmetic, its conversions to and from Vector3, tolerant equality, lengths,
 * angles, interpolation and damped motion. EXPECT_EQ goes through the type's own operator==, so
 * vector comparisons here accept tiny rounding differences, while scalar results use the float
 * macros or an explicit tolerance. The tests are independent; only SmoothDamp carries state,
 * through the velocity its caller passes in.
 */
#include "engine/core/math/Vector2.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(Vector2, ArithmeticAndConversions) {
    const Vector2 a(1.0f, 2.0f);
    const Vector2 b(3.0f, -4.0f);
    EXPECT_EQ(a + b, Vector2(4.0f, -2.0f));
    EXPECT_EQ(a - b, Vector2(-2.0f, 6.0f));
    EXPECT_EQ(a * b, Vector2(3.0f, -8.0f));
    EXPECT_EQ(2.0f * a, a * 2.0f);
    EXPECT_EQ(b / 2.0f, Vector2(1.5f, -2.0f));
    EXPECT_EQ(-a, Vector2(-1.0f, -2.0f));
    Vector2 c = a;
    // The compound operators run in sequence on c: (4, -2), then (8, -4), then (7, -5), then
    // division by 7.
    c += b;
    c *= 2.0f;
    c -= Vector2(1.0f, 1.0f);
    c /= 7.0f;
    EXPECT_EQ(c, Vector2(1.0f, -5.0f / 7.0f));
    c[0] = 9.0f;
    EXPECT_EQ(c.x, 9.0f);
    EXPECT_EQ(Vector2(), Vector2::Zero());

    const Vector3 v3(1.0f, 2.0f, 3.0f);
    // Both conversions must work implicitly, since these are copy initialisations; z is dropped
    // one way and filled with 0 the other.
    const Vector2 dropped = v3;
    EXPECT_EQ(dropped, Vector2(1.0f, 2.0f));
    const Vector3 widened = Vector2(4.0f, 5.0f);
    EXPECT_EQ(widened, Vector3(4.0f, 5.0f, 0.0f));
    EXPECT_EQ(Vector2(1.0f, -2.5f).ToString(), "(1.00, -2.50)");
}

TEST(Vector2, ApproximateEquality) {
    // These two lines bracket the tolerance: a difference of 1e-5 still counts as equal, 2e-5 no
    // longer does.
    EXPECT_TRUE(Vector2(0.0f, 0.0f) == Vector2(1e-5f, 0.0f));
    EXPECT_TRUE(Vector2(0.0f, 0.0f) != Vector2(2e-5f, 0.0f));
    EXPECT_TRUE(Vector2(1.0f, 1.0f) != Vector2(1.0f, 1.001f));
}

TEST(Vector2, LengthAndNormalization) {
    EXPECT_FLOAT_EQ(Vector2(3.0f, 4.0f).Magnitude(), 5.0f);
    EXPECT_FLOAT_EQ(Vector2(3.0f, 4.0f).SqrMagnitude(), 25.0f);
    EXPECT_EQ(Vector2(3.0f, 4.0f).Normalized(), Vector2(0.6f, 0.8f));
    // A vector too short to give a reliable direction normalizes to zero instead of being scaled
    // up to (1, 0).
    EXPECT_EQ(Vector2(1e-6f, 0.0f).Normalized(), Vector2::Zero());
    Vector2 v(0.0f, -2.0f);
    v.Normalize();
    EXPECT_EQ(v, Vector2::Down());
    EXPECT_EQ(Vector2::ClampMagnitude(Vector2(3.0f, 4.0f), 1.0f), Vector2(0.6f, 0.8f));
    // Length 0.5 is already under the limit of 1, so the vector comes back unchanged; clamping
    // never lengthens.
    EXPECT_EQ(Vector2::ClampMagnitude(Vector2(0.3f, 0.4f), 1.0f), Vector2(0.3f, 0.4f));
    EXPECT_FLOAT_EQ(Vector2::Distance(Vector2(1.0f, 1.0f), Vector2(4.0f, 5.0f)), 5.0f);
}

TEST(Vector2, Angles) {
    struct Case {
        Vector2 from, to;
        float angle, signedAngle;
    };
    // Angles are in degrees, and the signed one is positive counter-clockwise, from Right to Up.
    // Opposite vectors have a zero cross product, so a sign taken from it must count zero as
    // positive to give 180. A zero vector has no direction and yields 0.
    const Case cases[] = {
        {Vector2::Right(), Vector2::Up(), 90.0f, 90.0f},       {Vector2::Up(), Vector2::Right(), 90.0f, -90.0f},
        {Vector2::Right(), Vector2(1.0f, 1.0f), 45.0f, 45.0f}, {Vector2::Right(), Vector2(1.0f, -1.0f), 45.0f, -45.0f},
        {Vector2::Right(), Vector2::Left(), 180.0f, 180.0f},   {Vector2::Right(), Vector2::Zero(), 0.0f, 0.0f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(Vector2::Angle(c.from, c.to), c.angle, 1e-3f) << c.from.ToString() << c.to.ToString();
        EXPECT_NEAR(Vector2::SignedAngle(c.from, c.to), c.signedAngle, 1e-3f) << c.from.ToString() << c.to.ToString();
    }
}

TEST(Vector2, Helpers) {
    EXPECT_EQ(Vector2::Perpendicular(Vector2::Right()), Vector2::Up());
    // With a unit normal, v - 2 * dot * n gives (1, -1) + 2 * (0, 1) = (1, 1).
    EXPECT_EQ(Vector2::Reflect(Vector2(1.0f, -1.0f), Vector2::Up()), Vector2(1.0f, 1.0f));
    EXPECT_EQ(Vector2::Lerp(Vector2::Zero(), Vector2(10.0f, 20.0f), 0.25f), Vector2(2.5f, 5.0f));
    // Lerp clamps its factor, so 2 stops at the end point, while LerpUnclamped below extrapolates
    // to the far side of the start.
    EXPECT_EQ(Vector2::Lerp(Vector2::Zero(), Vector2(10.0f, 20.0f), 2.0f), Vector2(10.0f, 20.0f));
    EXPECT_EQ(Vector2::LerpUnclamped(Vector2::Zero(), Vector2(10.0f, 20.0f), -1.0f), Vector2(-10.0f, -20.0f));
    // The target is 5 away: a step of 1 covers a fifth of the way, and a step of 6 lands on the
    // target without passing it.
    EXPECT_EQ(Vector2::MoveTowards(Vector2::Zero(), Vector2(3.0f, 4.0f), 1.0f), Vector2(0.6f, 0.8f));
    EXPECT_EQ(Vector2::MoveTowards(Vector2::Zero(), Vector2(3.0f, 4.0f), 6.0f), Vector2(3.0f, 4.0f));
    EXPECT_EQ(Vector2::Min(Vector2(1.0f, 5.0f), Vector2(2.0f, 3.0f)), Vector2(1.0f, 3.0f));
    EXPECT_EQ(Vector2::Max(Vector2(1.0f, 5.0f), Vector2(2.0f, 3.0f)), Vector2(2.0f, 5.0f));
    EXPECT_EQ(Vector2::Scale(Vector2(1.0f, 5.0f), Vector2(2.0f, 3.0f)), Vector2(2.0f, 15.0f));
    EXPECT_FLOAT_EQ(Vector2::Dot(Vector2(1.0f, 5.0f), Vector2(2.0f, 3.0f)), 17.0f);
}

// Worked numbers (double precision) for current (1, 2), target (-3, 5), velocity (0.5, -1), smoothTime 0.25,
// no speed limit, dt 0.02: w = 8, k = 0.16, e = 1 / (1 + 0.16 + 0.48*0.0256 + 0.235*0.004096) = 0.8519..;
// per coordinate q = (v + w*c)*dt, v' = (v - w*q)*e, r = g + (c + q)*e.
TEST(Vector2, SmoothDampMatchesWorkedNumbers) {
    // The velocity is both input and output. For x, c = 4 and q = (0.5 + 32) * 0.02 = 0.65; for y,
    // c = -3 and q = (-1 - 24) * 0.02 = -0.5, which turns the y velocity from negative to
    // positive.
    Vector2 velocity(0.5f, -1.0f);
    const Vector2 r = Vector2::SmoothDamp(Vector2(1.0f, 2.0f), Vector2(-3.0f, 5.0f), velocity, 0.25f, 0.02f);
    EXPECT_NEAR(r.x, 0.9633477779887021, 1e-6);
    EXPECT_NEAR(r.y, 2.0168350058149556, 1e-6);
    EXPECT_NEAR(velocity.x, -4.005964420762774, 1e-5);
    EXPECT_NEAR(velocity.y, 2.5569985664443236, 1e-5);
}

} // namespace
} // namespace Engine
