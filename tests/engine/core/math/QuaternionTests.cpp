/*
 * Fixes the rotation conventions of the quaternion and its behaviour on degenerate input. Known
 * rotations are applied to axis vectors, angles are converted to quaternions and back, and
 * interpolation is compared with directly built rotations. Quaternions are mostly compared through
 * SameRotation, since both signs stand for one rotation. Angles are in degrees throughout.
 */
#include "MathTestHelpers.h"
#include "engine/core/math/Quaternion.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::Near;
using Testing::SameRotation;

TEST(Quaternion, RotatesPointsLeftHanded) {
    struct Case {
        Vector3 euler, point, expected;
    };
    const Case cases[] = {
        {{0, 0, 90}, Vector3::Right(), Vector3::Up()},
        {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},
        {{90, 0, 0}, Vector3::Forward(), Vector3::Down()},
        {{0, -90, 0}, Vector3::Right(), Vector3::Forward()},
        // z applies first, then x, then y: Up -> Left (z) -> Left (x) -> Forward (y).
        {{0, 90, 90}, Vector3::Up(), Vector3::Forward()},
        {{90, 90, 0}, Vector3::Forward(), Vector3::Down()},
        {{90, 0, 90}, Vector3::Right(), Vector3::Forward()},
        {{0, 180, 0}, Vector3(1, 2, 3), Vector3(-1, 2, -3)},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.point, c.expected)) << c.euler.ToString();

    // Euler takes x, y, z but composes as y * x * z. The rightmost factor applies first, so the z
    // turn comes before x and y.
    const Quaternion composed = Quaternion::AngleAxis(30.0f, Vector3::Up()) *
                                Quaternion::AngleAxis(20.0f, Vector3::Right()) *
                                Quaternion::AngleAxis(10.0f, Vector3::Forward());
    EXPECT_TRUE(SameRotation(Quaternion::Euler(20.0f, 30.0f, 10.0f), composed));
    // The right operand applies first.
    const Quaternion a = Quaternion::Euler(0, 90, 0);
    const Quaternion b = Quaternion::Euler(90, 0, 0);
    // Here b turns Forward to Down and a leaves Down in place. With the operands swapped, Forward
    // would end at Right, so the order shows.
    EXPECT_TRUE(Near((a * b) * Vector3::Forward(), a * (b * Vector3::Forward())));
    EXPECT_TRUE(Near(Quaternion::Identity() * Vector3(1, 2, 3), Vector3(1, 2, 3)));
    // The axis need not have unit length. An axis of zero length gives no rotation at all.
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(90.0f, Vector3(0.0f, 5.0f, 0.0f)), a));
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(90.0f, Vector3::Zero()), Quaternion::Identity()));
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    struct Case {
        Vector3 input, expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{-30, -45, -60}, {330, 315, 300}},
        {{10, 200, 350}, {10, 200, 350}},
        {{80, 10, 20}, {80, 10, 20}},
        {{89.5f, 120, 5}, {89.5f, 120, 5}},
        {{-89.5f, 300, 200}, {270.5f, 300, 200}},
        {{0, 0, 359}, {0, 0, 359}},
        {{360, 720, -360}, {0, 0, 0}},
        // x beyond 90 is expressed with x in [-90, 90] and y, z turned half way round.
        {{120, 0, 0}, {60, 180, 180}},
    };
    // Near compares plain numbers, so 359.999 would not pass for 0 and the wrapping must match
    // too. The rows at 89.5 and -89.5 lie just beside the poles, where y and z are hardest to tell
    // apart.
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::Euler(c.input);
        const Vector3 e = q.EulerAngles();
        EXPECT_TRUE(Near(e, c.expected, 2e-3f)) << c.input.ToString();
        for (float angle : {e.x, e.y, e.z}) {
            EXPECT_GE(angle, 0.0f);
            // Adding 360 to a tiny negative angle such as -1e-6 rounds to exactly 360.0f, which
            // the half-open range excludes.
            EXPECT_LT(angle, 360.0f);
        }
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q)) << c.input.ToString();
    }
    // Straight up or down the split between y and z is free; the rotation still round-trips.
    for (const Vector3& input : {Vector3(90, 30, 40), Vector3(-90, 10, 70), Vector3(270, 0, 45)}) {
        // Only the rotations are compared, because other angles than the input are valid here. 270
        // is the same pitch as -90.
        const Quaternion q = Quaternion::Euler(input);
        EXPECT_TRUE(SameRotation(Quaternion::Euler(q.EulerAngles()), q)) << input.ToString();
    }
}

TEST(Quaternion, AngleAxisInverseAndAngle) {
    float angle = 0.0f;
    Vector3 axis;
    Quaternion::AngleAxis(60.0f, Vector3(0, 2, 0)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 60.0f, 1e-4f);
    EXPECT_TRUE(Near(axis, Vector3::Up()));
    // Both outputs still hold 60 degrees and Up from the call above, so this also proves that they
    // are written when there is no rotation. Right serves as the axis then.
    Quaternion::Identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(axis, Vector3::Right());

    const Quaternion q = Quaternion::Euler(10, 20, 30);
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::Identity()));
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), Vector3(1, 2, 3)));
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
    // The shorter way counts: 10 to 350 is 20 degrees, not 340.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0)), 20.0f, 1e-3f);
    // The arc cosine is steep near 1: a dot product just one float step below 1 would already come
    // out as about 0.04 degrees. An exact zero leaves no room for that.
    EXPECT_EQ(Quaternion::Angle(q, q), 0.0f);

    // q and -q describe the same rotation.
    EXPECT_TRUE(q == Quaternion(-q.x, -q.y, -q.z, -q.w));
    EXPECT_TRUE(q != Quaternion::Euler(10, 21, 30));
    // A zero quaternion has no direction to normalize, so the identity is returned instead of a
    // division by zero.
    EXPECT_TRUE(SameRotation(Quaternion(0, 0, 0, 0).Normalized(), Quaternion::Identity()));
    EXPECT_TRUE(SameRotation(Quaternion(0, 0, 0, 5).Normalized(), Quaternion::Identity()));
}

TEST(Quaternion, Interpolation) {
    const Quaternion a = Quaternion::Identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 22.5f, 0)));
    // Slerp clamps the factor to 1 and stops at b. SlerpUnclamped carries on, so a factor of 2
    // doubles the 90 degree turn.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 3.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)));
    // By symmetry both methods meet at the midpoint, so the Slerp result can be expected here.
    // Without normalizing, the blend would have a length of only cos(22.5) = 0.924 and fail.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    // The shorter arc even when the end is given with the opposite sign.
    const Quaternion negated(-b.x, -b.y, -b.z, -b.w);
    // Blending with the negated end as it stands would go the long way round and reach -135
    // degrees instead of 45.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negated, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, negated, 0.5f), Quaternion::Euler(0, 45, 0)));
    // Equal ends have no angle between them, and the usual slerp weights would divide by its sine,
    // which is zero.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(b, b, 0.5f), b));

    // The last argument is the largest turn in degrees: 30 of the 90 are covered. A limit beyond
    // the full angle stops at b.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 30.0f), Quaternion::Euler(0, 30, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 500.0f), b));
}

TEST(Quaternion, LookAndFromTo) {
    struct Case {
        Vector3 forward, up;
    };
    // Neither vector has to be of unit length, nor up perpendicular to forward. No row has them
    // parallel, because the cross product in the loop would then be zero; that case is checked on
    // its own below.
    const Case cases[] = {{Vector3::Forward(), Vector3::Up()},    {Vector3::Right(), Vector3::Up()},
                          {Vector3(1, 1, 0), Vector3::Up()},      {Vector3::Up(), Vector3::Back()},
                          {Vector3(-3, 2, -1), Vector3(0, 1, 1)}, {Vector3::Back(), Vector3::Up()}};
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_TRUE(Near(q * Vector3::Forward(), c.forward.Normalized())) << c.forward.ToString();
        const Vector3 up = q * Vector3::Up();
        // The new up lies in the plane of forward and the requested up, on the requested side.
        EXPECT_NEAR(Vector3::Dot(up, Vector3::Cross(c.forward, c.up).Normalized()), 0.0f, 1e-5f);
        EXPECT_GT(Vector3::Dot(up, c.up), 0.0f) << c.forward.ToString();
    }
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Forward()), Quaternion::Identity()));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0, 90, 0)));
    // A zero forward gives no direction, so the identity comes back.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity()));
    // Up parallel to forward still gives a rotation onto forward.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::Up(), Vector3::Up()) * Vector3::Forward(), Vector3::Up()));

    // Left is the exact opposite of Right: their cross product is zero, so the half turn needs
    // some other perpendicular axis. Right itself covers the case of no turn.
    const Vector3 directions[] = {Vector3::Up(), Vector3::Left(), Vector3(1, 2, 3), Vector3::Right()};
    for (const Vector3& to : directions)
        EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::Right(), to) * Vector3::Right(), to.Normalized()))
            << to.ToString();
    // The half turn is repeated along z, so a fallback axis that suits only x would be caught.
    EXPECT_TRUE(
        Near(Quaternion::FromToRotation(Vector3::Forward(), Vector3::Back()) * Vector3::Forward(), Vector3::Back()));
    EXPECT_EQ(Quaternion::Identity().ToString(), "(0.00, 0.00, 0.00, 1.00)");
}

} // namespace
} // namespace Engine
