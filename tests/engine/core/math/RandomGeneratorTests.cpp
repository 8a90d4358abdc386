/*
 * Checks the seeded random generator and the shared one behind Random. Fixed seeds make every run
 * draw the same numbers, so exact sequences can be compared and the statistical bounds do not fail
 * by chance from run to run. Each draw advances the state, so the order of calls matters wherever
 * two generators are compared. The remaining tests check the range limits, uniformity, and saving
 * and restoring the state.
 */
#include "engine/core/Random.h"
#include "engine/core/RandomGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace Engine {
namespace {

// Golden values, checked against an independent implementation of xoshiro128** seeded through SplitMix64.
TEST(RandomGenerator, GoldenSequence) {
    RandomGenerator g(42);
    const uint32_t expected[] = {1776835114u, 4165204688u, 17111135u, 2317295270u};
    for (uint32_t e : expected)
        EXPECT_EQ(g.NextUInt(), e);

    // Seeding again rewinds to the start, so these floats come from the same words as above:
    // 1776835114 / 2^32 is about 0.4137.
    g.InitState(42);
    EXPECT_FLOAT_EQ(g.Value(), 0.4137016832828522f);
    EXPECT_FLOAT_EQ(g.Value(), 0.9697872996330261f);
    EXPECT_FLOAT_EQ(g.Value(), 0.003983974922448397f);

    RandomGenerator r(7);
    const int expectedRange[] = {4, -1, -3, -5, 1, -4, 3, -1, -3, -4};
    for (int e : expectedRange)
        EXPECT_EQ(r.Range(-5, 5), e);
}

TEST(RandomGenerator, SameSeedSameSequenceAndResumableState) {
    RandomGenerator a(123);
    RandomGenerator b(123);
    RandomGenerator c(124);
    int differences = 0;
    for (int i = 0; i < 100; ++i) {
        const uint32_t va = a.NextUInt();
        ASSERT_EQ(va, b.NextUInt());
        // The comparison adds 0 or 1. Two different seeds may still draw an equal word by chance,
        // so the check below does not demand all 100.
        differences += va != c.NextUInt();
    }
    EXPECT_GT(differences, 95);

    // The state is taken in mid-sequence, after 100 draws, so restoring it must resume there and
    // not at the seed.
    const RandomGenerator::State saved = a.GetState();
    std::vector<float> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(a.Range(-3.0f, 8.0f));
    a.SetState(saved);
    for (float f : first)
        EXPECT_EQ(a.Range(-3.0f, 8.0f), f);

    // An all-zero state would only ever produce zeros.
    a.SetState(RandomGenerator::State{});
    EXPECT_FALSE(a.GetState() == RandomGenerator::State{});
    // A single draw of 0 is legitimate, so two are combined. The order in which the two calls run
    // does not affect the result.
    EXPECT_NE(a.NextUInt() | a.NextUInt(), 0u);
}

// The draws a seeded terrain slot makes: [0, 1) and the non-negative integers below 2^31 - 1, from a seeded
// generator and from the shared one, each repeating with its seed.
TEST(RandomGenerator, HalfOpenValueAndNonNegativeIntegers) {
    RandomGenerator g(42);
    // The top 24 bits of the golden words over 2^24.
    EXPECT_EQ(g.NextValue(), static_cast<float>(1776835114u >> 8) / 16777216.0f);
    RandomGenerator a(9), b(9);
    float lowest = 1.0f, highest = 0.0f;
    bool sawHighBits = false;
    for (int i = 0; i < 20000; ++i) {
        const float v = a.NextValue();
        ASSERT_EQ(v, b.NextValue());
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        const int n = a.NextInt();
        ASSERT_EQ(n, b.NextInt());
        ASSERT_GE(n, 0);
        ASSERT_LT(n, INT_MAX);
        // About half of the integers should exceed 2^30, so this fails if the top bit of the range
        // is not used.
        sawHighBits |= n > (1 << 30);
    }
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
    EXPECT_TRUE(sawHighBits);

    // The shared generator must be seeded again before the repeat, and the two draws must keep
    // their order to match.
    Random::InitState(5);
    const float first = Random::NextValue();
    const int second = Random::NextInt();
    Random::InitState(5);
    EXPECT_EQ(Random::NextValue(), first);
    EXPECT_EQ(Random::NextInt(), second);
    RandomGenerator same(5);
    EXPECT_EQ(same.NextValue(), first) << "the shared generator draws like a seeded one";
}

TEST(RandomGenerator, IntRangeExcludesMaxAndCoversAllValues) {
    RandomGenerator g(1);
    int counts[6] = {};
    const int draws = 60000;
    for (int i = 0; i < draws; ++i) {
        const int v = g.Range(0, 6);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 6);
        ++counts[v];
    }
    // Each value is expected 10000 times, give or take 1000. The standard deviation is about 91,
    // so an even generator stays well inside.
    for (int n : counts)
        EXPECT_NEAR(n, draws / 6, draws / 6 / 10);

    // An empty or reversed range gives the minimum. A range of width one can give only its minimum
    // as well.
    EXPECT_EQ(g.Range(3, 3), 3);
    EXPECT_EQ(g.Range(5, 2), 5);
    EXPECT_EQ(g.Range(-7, -6), -7);
    bool sawNegative = false, sawPositive = false;
    for (int i = 0; i < 100; ++i) {
        // The width of this range is 2^32 - 1, which overflows a signed int, so it has to be
        // computed in an unsigned or wider type.
        const int v = g.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        sawNegative |= v < 0;
        sawPositive |= v > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(RandomGenerator, FloatValuesStayInRange) {
    RandomGenerator g(99);
    float lowest = 1.0f, highest = 0.0f, sum = 0.0f;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        const float v = g.Value();
        ASSERT_GE(v, 0.0f);
        // Value may return 1 itself, unlike NextValue, which stays below it.
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        sum += v;
    }
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
    EXPECT_NEAR(sum / draws, 0.5f, 0.01f);

    // The extremes restart outside [-2, 3] so that the first draw replaces both.
    lowest = 100.0f;
    highest = -100.0f;
    for (int i = 0; i < draws; ++i) {
        const float v = g.Range(-2.0f, 3.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 3.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        // Reversed float bounds span the same interval, whereas the integer form returns its first
        // argument.
        const float reversed = g.Range(3.0f, -2.0f);
        ASSERT_GE(reversed, -2.0f);
        ASSERT_LE(reversed, 3.0f);
    }
    EXPECT_LT(lowest, -1.99f);
    EXPECT_GT(highest, 2.99f);
    EXPECT_EQ(g.Range(4.0f, 4.0f), 4.0f);
}

TEST(RandomGenerator, GeometricSamplesAreUniform) {
    RandomGenerator g(5);
    const int draws = 20000;
    int innerCircle = 0, innerSphere = 0;
    Vector3 meanOnSphere, meanRotated;
    for (int i = 0; i < draws; ++i) {
        const Vector2 c = g.InsideUnitCircle();
        ASSERT_LE(c.Magnitude(), 1.0f);
        // A radius drawn evenly would put half of the points within 0.5, so these counts expose
        // samples crowded towards the centre.
        innerCircle += c.Magnitude() < 0.5f;
        const Vector3 s = g.InsideUnitSphere();
        ASSERT_LE(s.Magnitude(), 1.0f);
        innerSphere += s.Magnitude() < 0.5f;
        const Vector3 on = g.OnUnitSphere();
        ASSERT_NEAR(on.Magnitude(), 1.0f, 1e-5f);
        // Directions spread evenly over the sphere cancel out, so the mean must end near zero. The
        // same holds for Forward turned by uniform rotations.
        meanOnSphere += on / draws;
        const Quaternion q = g.RotationUniform();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        meanRotated += (q * Vector3::Forward()) / draws;
    }
    // Uniform over the area / volume: a quarter of the disc and an eighth of the ball lie within radius 0.5.
    EXPECT_NEAR(innerCircle / static_cast<float>(draws), 0.25f, 0.015f);
    EXPECT_NEAR(innerSphere / static_cast<float>(draws), 0.125f, 0.012f);
    EXPECT_LT(meanOnSphere.Magnitude(), 0.03f);
    EXPECT_LT(meanRotated.Magnitude(), 0.03f);
}

TEST(Random, SharedGeneratorIsSeedable) {
    // The shared state outlives a test and may have been seeded by an earlier one, so it is reset
    // before it is compared with the default seed.
    Random::ResetForTests();
    RandomGenerator reference(Random::DefaultSeed);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Random::Range(0, 1000), reference.Range(0, 1000));

    Random::InitState(42);
    RandomGenerator seeded(42);
    // Both sides make the same calls in the same order. An extra draw on one side would shift all
    // the comparisons after it.
    EXPECT_EQ(Random::Value(), seeded.Value());
    EXPECT_EQ(Random::Range(-1.0f, 1.0f), seeded.Range(-1.0f, 1.0f));
    EXPECT_EQ(Random::InsideUnitCircle(), seeded.InsideUnitCircle());
    EXPECT_EQ(Random::InsideUnitSphere(), seeded.InsideUnitSphere());
    EXPECT_EQ(Random::OnUnitSphere(), seeded.OnUnitSphere());
    EXPECT_EQ(Random::RotationUniform(), seeded.RotationUniform());

    const RandomGenerator::State saved = Random::GetState();
    const float a = Random::Value();
    const float b = Random::Value();
    Random::SetState(saved);
    EXPECT_EQ(Random::Value(), a);
    EXPECT_EQ(Random::Value(), b);

    for (int i = 0; i < 200; ++i) {
        // The argument pairs bound hue, saturation and value. Hue spans its whole range and is not
        // checked. The conversion back from RGB rounds, hence the slack of 1e-5.
        const Color c = Random::ColorHSV(0.0f, 1.0f, 0.5f, 1.0f, 0.25f, 0.75f);
        float h, s, v;
        Color::RGBToHSV(c, h, s, v);
        ASSERT_GE(s, 0.5f - 1e-5f);
        ASSERT_GE(v, 0.25f - 1e-5f);
        ASSERT_LE(v, 0.75f + 1e-5f);
        ASSERT_EQ(c.a, 1.0f);
    }
    // Resetting drops the seed and draws used above and leaves the shared generator near the start
    // of its default sequence.
    Random::ResetForTests();
    RandomGenerator again(Random::DefaultSeed);
    EXPECT_EQ(Random::Value(), again.Value());
}

} // namespace
} // namespace Engine
