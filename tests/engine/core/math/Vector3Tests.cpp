/*
 * Checks Vector3 arithmetic, the left-handed axis convention, projection, limits, spherical
 * interpolation and damped motion. Exact or nearly exact results are compared with the type's
 * tolerant operator==, and results that pass through roots or trigonometry mostly with Near or
 * EXPECT_NEAR. The SmoothDamp test reuses one velocity variable across its stages, so it must be
 * reset before each new stage.
 */
#include "MathTestHelpers.h"
#include "engine/core/math/Vector3.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::Near;

TEST(Vector3, ArithmeticAndBasics) {
    const Vector3 a(1.0f, 2.0f, 3.0f);
    const Vector3 b(-2.0f, 0.5f, 4.0f);
    EXPECT_EQ(a + b, Vector3(-1.0f, 2.5f, 7.0f));
    EXPECT_EQ(a - b, Vector3(3.0f, 1.5f, -1.0f));
    EXPECT_EQ(a * b, Vector3(-2.0f, 1.0f, 12.0f));
    EXPECT_EQ(a * 2.0f, 2.0f * a);
    EXPECT_EQ(a / 2.0f, Vector3(0.5f, 1.0f, 1.5f));
    EXPECT_EQ(-a, Vector3(-1.0f, -2.0f, -3.0f));
    EXPECT_EQ(Vector3(1.0f, 2.0f), Vector3(1.0f, 2.0f, 0.0f));
    EXPECT_FLOAT_EQ(Vector3::Dot(a, b), 11.0f);
    EXPECT_FLOAT_EQ(Vector3(2.0f, 3.0f, 6.0f).Magnitude(), 7.0f);
    EXPECT_EQ(Vector3(0.0f, 0.0f, 1e-6f).Normalized(), Vector3::Zero());
    EXPECT_EQ(Vector3(0.0f, 0.0f, 5.0f).Normalized(), Vector3::Forward());
    // Equality tolerates a difference of 1e-5 but not 1e-4, which also sets how strict the
    // EXPECT_EQ vector checks are.
    EXPECT_TRUE(Vector3::Zero() == Vector3(0.0f, 1e-5f, 0.0f));
    EXPECT_TRUE(Vector3::Zero() != Vector3(0.0f, 1e-4f, 0.0f));
    Vector3 c = a;
    c[2] = 10.0f;
    EXPECT_EQ(c.z, 10.0f);
    EXPECT_EQ(Vector3(1.0f, 2.0f, 3.0f).ToString(), "(1.00, 2.00, 3.00)");
    // 0.125 is exact in binary and lies halfway between two printable values; the expected text
    // rounds it to the even digit, 0.12 and not 0.13.
    EXPECT_EQ(Vector3(0.125f, -1.0f, 1000.0f).ToString(), "(0.12, -1.00, 1000.00)");
}

TEST(Vector3, LeftHandedAxes) {
    // x right, y up, z forward: Right x Up = Forward.
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    EXPECT_EQ(Vector3::Back(), -Vector3::Forward());
    EXPECT_EQ(Vector3::Left(), -Vector3::Right());
    EXPECT_EQ(Vector3::Down(), -Vector3::Up());
    // The sign is positive when Cross(from, to) points along the axis. Forward to Right about Up
    // is therefore +90, and swapping the two vectors negates it.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Right(), Vector3::Forward(), Vector3::Up()), -90.0f, 1e-4f);
}

TEST(Vector3, ProjectionReflectionAndLimits) {
    const Vector3 v(3.0f, 4.0f, 5.0f);
    // The axis need not have unit length: dot 8 over squared length 4 gives 2, and 2 * (0, 2, 0)
    // is (0, 4, 0). A zero axis would divide by zero, so the case below expects a zero result.
    EXPECT_EQ(Vector3::Project(v, Vector3(0.0f, 2.0f, 0.0f)), Vector3(0.0f, 4.0f, 0.0f));
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::Up()), Vector3(3.0f, 0.0f, 5.0f));
    EXPECT_EQ(Vector3::Project(v, Vector3::Zero()), Vector3::Zero());
    EXPECT_EQ(Vector3::Reflect(Vector3(1.0f, -1.0f, 0.0f), Vector3::Up()), Vector3(1.0f, 1.0f, 0.0f));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude(Vector3(0.0f, 0.0f, 10.0f), 2.0f), Vector3(0.0f, 0.0f, 2.0f)));
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::Zero(), Vector3(0.0f, 3.0f, 4.0f), 1.0f), Vector3(0, 0.6f, 0.8f)));
    EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero(), Vector3::One(), 10.0f), Vector3::One());
    EXPECT_EQ(Vector3::Lerp(Vector3::Zero(), Vector3(2.0f, 4.0f, 6.0f), 0.5f), Vector3(1.0f, 2.0f, 3.0f));
    // A negative factor is clamped to 0 and returns the start, the counterpart of the upper clamp.
    EXPECT_EQ(Vector3::Lerp(Vector3::Zero(), Vector3(2.0f, 4.0f, 6.0f), -3.0f), Vector3::Zero());
    EXPECT_EQ(Vector3::Min(Vector3(1, 5, -1), Vector3(2, 3, 0)), Vector3(1, 3, -1));
    EXPECT_EQ(Vector3::Max(Vector3(1, 5, -1), Vector3(2, 3, 0)), Vector3(2, 5, 0));
    EXPECT_NEAR(Vector3::Angle(Vector3::Up(), Vector3(1.0f, 1.0f, 0.0f)), 45.0f, 1e-4f);
    // With a zero vector the angle is undefined, and the agreed result is exactly 0, not NaN.
    EXPECT_EQ(Vector3::Angle(Vector3::Up(), Vector3::Zero()), 0.0f);
}

TEST(Vector3, SlerpAndRotateTowards) {
    // Each component of the unit vector halfway between two perpendicular axes, about 0.7071.
    const float h = std::sqrt(0.5f);
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::Right(), Vector3::Forward(), 0.5f), Vector3(h, 0.0f, h)));
    // The length is interpolated along with the direction.
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::Right(), Vector3::Forward() * 3.0f, 0.5f), Vector3(h, 0, h) * 2.0f));
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::Right(), Vector3::Forward(), 7.0f), Vector3::Forward()));
    // Opposite vectors fix no single plane to turn in, so the test accepts any halfway direction
    // and only requires unit length and a right angle to the start.
    const Vector3 half = Vector3::Slerp(Vector3::Right(), Vector3::Left(), 0.5f);
    EXPECT_NEAR(half.Magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(half, Vector3::Right()), 0.0f, 1e-5f);

    // Angle and length have separate limits: 45 of the 90 degrees are turned, and the length grows
    // by at most 0.5, from 1 to 1.5 rather than 2.
    EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::Right(), Vector3::Forward() * 2.0f, 45.0f, 0.5f),
                     Vector3(h, 0.0f, h) * 1.5f));
    // A limit larger than the 90 degrees needed must stop at the target direction instead of
    // turning beyond it.
    EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::Right(), Vector3::Forward(), 180.0f, 0.0f), Vector3::Forward()));
}

// Worked numbers (double precision): current 0, target (3, 4, 0), velocity 0, smoothTime 0.3, maxSpeed 2,
// dt 1/60. c = (-3, -4, 0) is limited to length maxSpeed*T = 0.6, giving (-0.36, -0.48, 0); w = 6.6667,
// k = 0.11111, e = 0.894961; r = g + (c + q)*e per coordinate.
TEST(Vector3, SmoothDampMatchesWorkedNumbers) {
    Vector3 velocity;
    // The speed limit moves the goal g to current - c = (0.36, 0.48, 0), nearer than the real
    // target. For x, q = 6.6667 * -0.36 / 60 = -0.04.
    const Vector3 r = Vector3::SmoothDamp(Vector3::Zero(), Vector3(3.0f, 4.0f, 0.0f), velocity, 0.3f, 2.0f, 1.0f / 60);
    EXPECT_NEAR(r.x, 0.002013123730134847, 1e-6);
    EXPECT_NEAR(r.y, 0.0026841649735130924, 1e-6);
    EXPECT_EQ(r.z, 0.0f);
    EXPECT_NEAR(velocity.x, 0.23865791751324344, 1e-5);
    EXPECT_NEAR(velocity.y, 0.3182105566843246, 1e-5);

    // A step that would carry the value past the target stops on it and drops the velocity.
    velocity = Vector3(100.0f, 0.0f, 0.0f);
    // Here c = -1 and q = (100 - 6.667) / 60 = 1.556, so without the stop x would reach about 1.5,
    // past the target at 1.
    EXPECT_EQ(Vector3::SmoothDamp(Vector3::Zero(), Vector3::Right(), velocity, 0.3f, 1.0f / 60), Vector3::Right());
    EXPECT_EQ(velocity, Vector3::Zero());

    Vector3 x(10.0f, -5.0f, 2.0f);
    velocity = Vector3::Zero();
    // The velocity must carry over from step to step. The 600 steps make 10 seconds, 40 times the
    // smooth time, enough to settle on the target from both sides.
    for (int i = 0; i < 600; ++i)
        x = Vector3::SmoothDamp(x, Vector3::One(), velocity, 0.25f, 1.0f / 60);
    EXPECT_TRUE(Near(x, Vector3::One(), 1e-4f));
}

} // namespace
} // namespace Engine
