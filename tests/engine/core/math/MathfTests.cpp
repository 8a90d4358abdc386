/*
 * Pins down the scalar math helpers: wrapping, interpolation, rounding, powers of two, damping and
 * noise. Most tests run a table of inputs and expected results through one function and stream the
 * inputs or a case name into the failure message. The tables concentrate on edges such as negative
 * input, zero length, ties and out-of-range factors. The damping functions also carry a velocity
 * by reference from one call to the next, so those tests check both the result and the updated
 * velocity.
 */
#include "engine/core/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Engine {
namespace {

struct BinaryCase {
    float a, b, expected;
};

TEST(Mathf, ConstantsAndSign) {
    EXPECT_FLOAT_EQ(Mathf::Epsilon, 1.401298e-45f);
    // EXPECT_FLOAT_EQ allows 4 ULPs, and zero is only one ULP away from the smallest subnormal, so
    // this separate check is what rules out an Epsilon of zero.
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    EXPECT_TRUE(std::isinf(Mathf::Infinity));
    EXPECT_LT(Mathf::NegativeInfinity, -3.4e38f);
    EXPECT_FLOAT_EQ(Mathf::Deg2Rad * 180.0f, Mathf::PI);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.001f), -1.0f);
    EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
    EXPECT_EQ(Mathf::Max({3, 7, 2}), 7);
    EXPECT_EQ(Mathf::Max(std::initializer_list<float>{}), 0.0f);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-1.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, 1.5f), 10.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, 1.5f), 15.0f);
}

TEST(Mathf, Repeat) {
    // The result lies in [0, length) even for negative input: -0.5 with length 2 gives -0.5 + 2 =
    // 1.5. A whole multiple gives 0, and so does a length of 0.
    const BinaryCase cases[] = {{5.5f, 2.0f, 1.5f},      {-0.5f, 2.0f, 1.5f}, {4.0f, 2.0f, 0.0f}, {-2.0f, 2.0f, 0.0f},
                                {370.0f, 360.0f, 10.0f}, {0.0f, 3.0f, 0.0f},  {5.0f, 0.0f, 0.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(Mathf::Repeat(c.a, c.b), c.expected, 1e-5f) << c.a << " " << c.b;
}

TEST(Mathf, PingPong) {
    // The value runs up and down with period 2 * length. With length 3, 4 is one past the peak and
    // gives 2, while 7.5 wraps to 1.5. Length 0 gives 0.
    const BinaryCase cases[] = {{0.0f, 3.0f, 0.0f}, {1.0f, 3.0f, 1.0f}, {3.0f, 3.0f, 3.0f},  {4.0f, 3.0f, 2.0f},
                                {6.0f, 3.0f, 0.0f}, {7.5f, 3.0f, 1.5f}, {-1.0f, 3.0f, 1.0f}, {2.0f, 0.0f, 0.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(Mathf::PingPong(c.a, c.b), c.expected, 1e-5f) << c.a << " " << c.b;
}

TEST(Mathf, DeltaAngle) {
    // The difference is the shorter way round, in (-180, 180]. 0 to 181 gives 181 - 360 = -179,
    // and an exact half turn comes out as +180 from either side.
    const BinaryCase cases[] = {{0.0f, 90.0f, 90.0f},   {10.0f, 350.0f, -20.0f}, {350.0f, 10.0f, 20.0f},
                                {0.0f, 180.0f, 180.0f}, {0.0f, -180.0f, 180.0f}, {0.0f, 540.0f, 180.0f},
                                {720.0f, 10.0f, 10.0f}, {0.0f, 181.0f, -179.0f}, {-90.0f, 90.0f, 180.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.expected, 1e-4f) << c.a << " " << c.b;
}

TEST(Mathf, LerpAngleAndMoveTowardsAngle) {
    struct Case {
        float a, b, t, expected;
    };
    // The result follows the shorter arc from a and is not wrapped afterwards: 350 to 10 is +20,
    // so halfway is 360, not 0. The factor is clamped to [0, 1], as the last two rows show.
    const Case cases[] = {{350.0f, 10.0f, 0.5f, 360.0f},
                          {10.0f, 350.0f, 0.5f, 0.0f},
                          {0.0f, 270.0f, 0.5f, -45.0f},
                          {0.0f, 90.0f, 2.0f, 90.0f},
                          {0.0f, 90.0f, -1.0f, 0.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(Mathf::LerpAngle(c.a, c.b, c.t), c.expected, 1e-4f) << c.a << " " << c.b;

    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-4f);
    // The remaining 20 degrees fit in the step of 25, so the target comes back as it was given:
    // 10, not the equivalent 370.
    EXPECT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 25.0f), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(1.0f, 2.0f, 5.0f), 2.0f);
    EXPECT_EQ(Mathf::MoveTowards(1.0f, -2.0f, 0.5f), 0.5f);
}

TEST(Mathf, InverseLerp) {
    struct Case {
        float a, b, value, expected;
    };
    // Reversed bounds work: (2.5 - 10) / (0 - 10) = 0.75. Equal bounds would divide by zero and
    // give 0 instead, whatever the value is.
    const Case cases[] = {{0.0f, 10.0f, 5.0f, 0.5f},  {0.0f, 10.0f, -5.0f, 0.0f}, {0.0f, 10.0f, 15.0f, 1.0f},
                          {10.0f, 0.0f, 2.5f, 0.75f}, {3.0f, 3.0f, 3.0f, 0.0f},   {3.0f, 3.0f, 9.0f, 0.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Mathf::InverseLerp(c.a, c.b, c.value), c.expected);
}

TEST(Mathf, RoundingHalfToEven) {
    // Ties go to the even neighbour, so 0.5 and 2.5 round down but 1.5 rounds up. Floats near one
    // million are 0.0625 apart, so 1e6 + 0.5 is stored exactly and is a real tie.
    const struct {
        float value;
        int expected;
    } cases[] = {{0.5f, 0},  {1.5f, 2},  {2.5f, 2}, {-0.5f, 0},  {-1.5f, -2},           {-2.5f, -2},
                 {0.49f, 0}, {0.51f, 1}, {3.7f, 4}, {-3.7f, -4}, {1e6f + 0.5f, 1000000}};
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.expected) << c.value;
        EXPECT_EQ(Mathf::Round(c.value), static_cast<float>(c.expected)) << c.value;
    }
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(1.01f), 2);
}

TEST(Mathf, Approximately) {
    // The tolerance grows with the operands: a gap of 0.5 passes at 1e6, while 0.00001 fails at 1.
    // Near zero just a tiny absolute allowance is left, which takes Epsilon but not 1e-30.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
}

TEST(Mathf, PowersOfTwo) {
    // Zero and negative input give 0. A value midway between two powers goes up, as 6 does to 8,
    // while 5 is nearer to 4. Above 2^30 the next power would not fit in an int, so the result
    // stays at 2^30.
    const struct {
        int value;
        bool isPower;
        int next, closest;
    } cases[] = {{0, false, 0, 0},
                 {1, true, 1, 1},
                 {2, true, 2, 2},
                 {3, false, 4, 4},
                 {5, false, 8, 4},
                 {6, false, 8, 8},
                 {7, false, 8, 8},
                 {1000, false, 1024, 1024},
                 {-4, false, 0, 0},
                 {1 << 29, true, 1 << 29, 1 << 29},
                 {(1 << 30) + 1, false, 1 << 30, 1 << 30}};
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.value), c.isPower) << c.value;
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next) << c.value;
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.value), c.closest) << c.value;
    }
}

TEST(Mathf, SmoothStep) {
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // 10 * (3 * 0.25^2 - 2 * 0.25^3) = 1.5625
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
}

// Expected numbers worked out in double precision from the damping formula:
// T = max(1e-4, smoothTime), w = 2/T, k = w*dt, e = 1/(1 + k + 0.48k^2 + 0.235k^3), c = x - g (clamped to
// +-maxSpeed*T), q = (v + w*c)*dt, v' = (v - w*q)*e, r = (x - c) + (c + q)*e, snapped to g when it passes g.
TEST(Mathf, SmoothDampMatchesWorkedNumbers) {
    struct Case {
        const char* name;
        float current, target, velocity, smoothTime, maxSpeed, deltaTime;
        double expected, expectedVelocity;
    };
    // The speed limited row traced: T = 0.5, w = 4, k = 0.4, e = 1/1.49184 = 0.6703. With c = -5,
    // q = (0 + 4 * -5) * 0.1 = -2, so v' = 8e = 5.3625 and r = 5 - 7e = 0.3078.
    const Case cases[] = {
        // w = 6.6667, k = 0.11111, e = 0.894961
        {"first step from rest", 0.0f, 10.0f, 0.0f, 0.3f, Mathf::Infinity, 1.0f / 60.0f, 0.05592010361485755,
         6.629386597590097},
        {"second step keeps velocity", 0.05592010361485755f, 10.0f, 6.629386597590097f, 0.3f, Mathf::Infinity,
         1.0f / 60.0f, 0.21041222641657598, 11.866166998282942},
        // c = -100 is limited to -maxSpeed*T = -5
        {"speed limited", 0.0f, 100.0f, 0.0f, 0.5f, 10.0f, 0.1f, 0.3078078078078068, 5.362505362505363},
        {"approach from above", 5.0f, -5.0f, 0.0f, 1.0f, Mathf::Infinity, 0.05f, 4.954435832349201,
         -1.8098974240634913},
        // The raw step would land beyond the target: the result is the target and the velocity is dropped.
        {"no overshoot upward", 9.99f, 10.0f, 50.0f, 0.3f, Mathf::Infinity, 1.0f / 60.0f, 10.0, 0.0},
        {"no overshoot downward", 10.01f, 10.0f, -50.0f, 0.3f, Mathf::Infinity, 1.0f / 60.0f, 10.0, 0.0},
        {"already at target", 3.0f, 3.0f, 0.0f, 0.3f, Mathf::Infinity, 1.0f / 60.0f, 3.0, 0.0},
    };
    for (const auto& c : cases) {
        // SmoothDamp reads the old velocity and writes the new one through this argument, so each
        // case needs its own mutable copy.
        float velocity = c.velocity;
        const float r = Mathf::SmoothDamp(c.current, c.target, velocity, c.smoothTime, c.maxSpeed, c.deltaTime);
        // The tolerance is relative above 1 and absolute below it, because float error grows with
        // the size of the result.
        EXPECT_NEAR(r, c.expected, 2e-6 * std::max(1.0, std::fabs(c.expected))) << c.name;
        EXPECT_NEAR(velocity, c.expectedVelocity, 2e-6 * std::max(1.0, std::fabs(c.expectedVelocity))) << c.name;
    }
    // In this overload the fifth argument is the time step, not the speed limit. It must agree
    // with the first row, which passes an infinite limit.
    float velocity = 0.0f;
    EXPECT_NEAR(Mathf::SmoothDamp(0.0f, 10.0f, velocity, 0.3f, 1.0f / 60.0f), 0.05592010361485755, 2e-6);
}

TEST(Mathf, SmoothDampConvergesWithoutPassing) {
    float x = 0.0f;
    float velocity = 0.0f;
    // 600 steps of 1/60 s are 10 s, or 50 smoothing times. The bound inside the loop has no
    // tolerance, so even a one-ULP overshoot fails.
    for (int i = 0; i < 600; ++i) {
        x = Mathf::SmoothDamp(x, 1.0f, velocity, 0.2f, 1.0f / 60.0f);
        ASSERT_LE(x, 1.0f);
    }
    EXPECT_NEAR(x, 1.0f, 1e-4f);
}

// The angle form damps toward current + DeltaAngle(current, target): 350 -> 10 heads for 370.
TEST(Mathf, SmoothDampAngleMatchesWorkedNumbers) {
    float velocity = 0.0f;
    // Floats near 350 are about 3e-5 apart, so this tolerance is wider than the one used near 9
    // below.
    EXPECT_NEAR(Mathf::SmoothDampAngle(350.0f, 10.0f, velocity, 0.2f, 1.0f / 30.0f), 350.88918380889186, 5e-5);
    EXPECT_NEAR(velocity, 47.77704047777041, 1e-4);

    // The mirrored case heads from 10 down to -10, so the step and the velocity have the same size
    // with the opposite sign.
    velocity = 0.0f;
    EXPECT_NEAR(Mathf::SmoothDampAngle(10.0f, 350.0f, velocity, 0.2f, Mathf::Infinity, 1.0f / 30.0f), 9.110816191108167,
                1e-5);
    EXPECT_NEAR(velocity, -47.77704047777041, 1e-4);
}

TEST(Mathf, PerlinNoiseIsDeterministicAndBounded) {
    // The extremes start at the opposite ends of [0, 1] so that the samples can only pull them
    // outwards.
    float minimum = 1.0f;
    float maximum = 0.0f;
    for (int i = 0; i < 100; ++i)
        for (int j = 0; j < 100; ++j) {
            const float x = i * 0.173f - 3.0f;
            const float y = j * 0.219f + 1000.0f;
            const float n = Mathf::PerlinNoise(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            ASSERT_EQ(n, Mathf::PerlinNoise(x, y));
            // Continuous: a tiny step changes the value a little.
            ASSERT_NEAR(n, Mathf::PerlinNoise(x + 1e-3f, y), 1e-2f);
            minimum = std::min(minimum, n);
            maximum = std::max(maximum, n);
        }
    EXPECT_LT(minimum, 0.3f);
    EXPECT_GT(maximum, 0.7f);
    // Whole-number coordinates fall on the noise lattice, where the value is the midpoint 0.5.
    // Infinite input gives the same midpoint.
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(3.0f, -7.0f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(Mathf::Infinity, 0.0f), 0.5f);
    // A NaN result would fail this comparison too, so it also covers overflow at huge coordinates.
    EXPECT_GE(Mathf::PerlinNoise(1e30f, -1e30f), 0.0f);
}

} // namespace
} // namespace Engine
