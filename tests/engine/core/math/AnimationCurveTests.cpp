/*
 * Evaluates animation curves at chosen times and edits their key lists, comparing the results with
 * values worked out by hand. Sampling goes through one helper that takes a curve and a list of
 * time and value pairs, so each case is mostly data. The evaluation tests run from plain segments
 * through stepped tangents and wrap modes to curves with too few keys. The editing tests rely on
 * keys staying sorted by time with no two at the same time, which is what gives the returned
 * indices their meaning.
 */
#include "engine/core/math/AnimationCurve.h"
#include "engine/core/math/Mathf.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Engine {
namespace {

struct Sample {
    float time, expected;
};

// The name and time are added to the failure message, since one test calls this for several
// curves.
void ExpectSamples(const AnimationCurve& curve, std::initializer_list<Sample> samples, const char* name) {
    for (const auto& s : samples)
        EXPECT_NEAR(curve.Evaluate(s.time), s.expected, 1e-5f) << name << " at " << s.time;
}

// Hermite basis at s: h00 = 2s^3 - 3s^2 + 1, h10 = s^3 - 2s^2 + s, h01 = -2s^3 + 3s^2, h11 = s^3 - s^2;
// value = h00 p0 + h10 dt m0 + h01 p1 + h11 dt m1 with m0 the left out-tangent, m1 the right in-tangent.
TEST(AnimationCurve, EvaluatesHermiteSegments) {
    // Flat tangents: value = h01 (0.15625 at s = 0.25, 0.84375 at s = 0.75).
    const AnimationCurve flat{Keyframe(0.0f, 0.0f), Keyframe(1.0f, 1.0f)};
    ExpectSamples(flat, {{0.0f, 0.0f}, {0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}, {1.0f, 1.0f}}, "flat");

    // dt = 2, m0 = 2, m1 = -1; at t = 0.5 (s = 0.25): 0.140625*2*2 + 0.15625*1 + (-0.046875)*2*(-1) = 0.8125;
    // at t = 1.5 (s = 0.75): 0.046875*4 + 0.84375 + (-0.140625)*(-2) = 1.3125.
    const AnimationCurve sloped{Keyframe(0.0f, 0.0f, 0.0f, 2.0f), Keyframe(2.0f, 1.0f, -1.0f, 0.0f)};
    ExpectSamples(sloped, {{0.5f, 0.8125f}, {1.5f, 1.3125f}}, "sloped");

    // Three keys: each segment uses only its own two keys.
    const AnimationCurve three{Keyframe(0.0f, 0.0f), Keyframe(1.0f, 1.0f), Keyframe(3.0f, -1.0f)};
    // The second segment runs from time 1 to 3 and falls from 1 to -1. Time 2 is its middle,
    // giving 0; time 1.5 is s = 0.25, giving 1 - 2 * 0.15625 = 0.6875.
    ExpectSamples(three, {{0.25f, 0.15625f}, {1.0f, 1.0f}, {2.0f, 0.0f}, {1.5f, 1.0f - 2.0f * 0.15625f}}, "three");

    // The slope is (6 - 2) / (3 - 1) = 2, and a Hermite segment with both tangents equal to that
    // slope is a straight line: at 2.9, 2 + 1.9 * 2 = 5.8.
    ExpectSamples(AnimationCurve::Linear(1.0f, 2.0f, 3.0f, 6.0f), {{1.5f, 3.0f}, {2.0f, 4.0f}, {2.9f, 5.8f}}, "linear");
    // The same values as the flat curve, so both end tangents are zero.
    ExpectSamples(AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f), {{0.25f, 0.15625f}, {0.75f, 0.84375f}},
                  "ease in out");
    ExpectSamples(AnimationCurve::Constant(0.0f, 5.0f, 3.0f), {{-1.0f, 3.0f}, {2.5f, 3.0f}, {6.0f, 3.0f}}, "constant");
}

TEST(AnimationCurve, InfiniteTangentsStep) {
    // Put into the Hermite formula, an infinite tangent would give infinity or NaN. The segment
    // instead holds its left value right up to the next key, where the new value takes over at
    // once.
    const AnimationCurve leftStep{Keyframe(0.0f, 1.0f, 0.0f, Mathf::Infinity), Keyframe(1.0f, 5.0f)};
    ExpectSamples(leftStep, {{0.0f, 1.0f}, {0.5f, 1.0f}, {0.999f, 1.0f}, {1.0f, 5.0f}}, "out-tangent");
    // The in-tangent of the right key steps the segment as well, and negative infinity counts like
    // positive. The next segment has flat finite tangents and blends again: 6 halfway from 5 to 7.
    const AnimationCurve rightStep{Keyframe(0.0f, 1.0f), Keyframe(1.0f, 5.0f, Mathf::NegativeInfinity, 0.0f),
                                   Keyframe(2.0f, 7.0f, 0.0f, 0.0f)};
    ExpectSamples(rightStep, {{0.7f, 1.0f}, {1.0f, 5.0f}, {1.5f, 6.0f}}, "in-tangent");
}

TEST(AnimationCurve, WrapModes) {
    AnimationCurve curve = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
    // Wrap modes not yet set, so times outside the keys hold the nearest end value.
    ExpectSamples(curve, {{-1.0f, 0.0f}, {5.0f, 4.0f}}, "clamp");
    curve.postWrapMode = WrapMode::Loop;
    curve.preWrapMode = WrapMode::Loop;
    // The span is 2 long and the value is twice the wrapped time. Time 5 wraps to 1, giving 2;
    // time -0.5 wraps forward to 1.5, giving 3.
    ExpectSamples(curve, {{3.0f, 2.0f}, {5.0f, 2.0f}, {-0.5f, 3.0f}, {-3.0f, 2.0f}}, "loop");
    curve.postWrapMode = WrapMode::PingPong;
    curve.preWrapMode = WrapMode::PingPong;
    // Every second pass runs backwards: 2.5 reflects to 1.5, giving 3, and 4.5 is 0.5 into the
    // third pass, giving 1. Time -0.5 reflects to 0.5, giving 1 where looping gave 3.
    ExpectSamples(curve, {{2.5f, 3.0f}, {3.0f, 2.0f}, {4.5f, 1.0f}, {-0.5f, 1.0f}, {-3.0f, 2.0f}}, "ping pong");

    // The keyed span need not start at 0.
    AnimationCurve offset = AnimationCurve::Linear(10.0f, 0.0f, 12.0f, 4.0f);
    offset.postWrapMode = WrapMode::Loop;
    // Time 13 is 3 past the start, wraps to 11 and gives 2. Only the post mode was changed, so
    // time 9 still clamps to the first value.
    ExpectSamples(offset, {{13.0f, 2.0f}, {9.0f, 0.0f}}, "offset loop");
}

TEST(AnimationCurve, DegenerateCurves) {
    EXPECT_EQ(AnimationCurve().Evaluate(3.0f), 0.0f);
    EXPECT_EQ(AnimationCurve{Keyframe(2.0f, 7.0f)}.Evaluate(-100.0f), 7.0f);
    AnimationCurve looping{Keyframe(2.0f, 7.0f)};
    looping.postWrapMode = WrapMode::Loop;
    // One key spans no time, and a remainder by a zero length would be NaN; the key's value must
    // come back instead.
    EXPECT_EQ(looping.Evaluate(100.0f), 7.0f);
    // Equal start and end times would make two keys at one time, so a single key is kept.
    EXPECT_EQ(AnimationCurve::Linear(1.0f, 2.0f, 1.0f, 5.0f).Length(), 1);
    EXPECT_EQ(AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f).Evaluate(std::nanf("")), 0.0f);
}

TEST(AnimationCurve, EditingKeysKeepsThemSorted) {
    AnimationCurve curve{Keyframe(2.0f, 20.0f), Keyframe(0.0f, 0.0f), Keyframe(1.0f, 10.0f)};
    ASSERT_EQ(curve.Length(), 3);
    EXPECT_EQ(curve[0].time, 0.0f);
    EXPECT_EQ(curve[2].time, 2.0f);

    // The result is the index after sorting. A time already in use gives -1.
    EXPECT_EQ(curve.AddKey(Keyframe(1.5f, 15.0f)), 2);
    EXPECT_EQ(curve.AddKey(Keyframe(1.5f, 99.0f)), -1);
    EXPECT_EQ(curve.AddKey(-1.0f, 5.0f), 0);
    EXPECT_EQ(curve.Length(), 5);
    // Still 15, so the refused key with value 99 did not overwrite the first one.
    EXPECT_EQ(curve.Keys()[3].value, 15.0f);

    // Moving the first key past the others re-sorts it.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(3.0f, 30.0f)), 4);
    EXPECT_EQ(curve[4].value, 30.0f);
    // A refused move leaves the key in place, as the next line shows.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(2.0f, 1.0f)), -1); // another key has time 2
    EXPECT_EQ(curve[0].value, 0.0f);
    EXPECT_EQ(curve.MoveKey(1, Keyframe(1.0f, 11.0f)), 1); // same time, new value
    EXPECT_EQ(curve[1].value, 11.0f);
    EXPECT_EQ(curve.MoveKey(9, Keyframe(5.0f, 0.0f)), -1);

    EXPECT_TRUE(curve.RemoveKey(0));
    EXPECT_FALSE(curve.RemoveKey(7));
    EXPECT_FALSE(curve.RemoveKey(-1));
    EXPECT_EQ(curve.Length(), 4);
    EXPECT_EQ(curve[0].time, 1.0f);
    // Index 4 equals the length, the first one past the end. Unlike RemoveKey and MoveKey, which
    // report a bad index in their result, the subscript throws.
    EXPECT_THROW(static_cast<void>(curve[4]), std::out_of_range);
    EXPECT_THROW(static_cast<void>(curve[-1]), std::out_of_range);
}

TEST(AnimationCurve, SmoothTangents) {
    // Slopes into and out of the middle key: 1 and 3.
    AnimationCurve curve{Keyframe(0.0f, 0.0f), Keyframe(1.0f, 1.0f), Keyframe(2.0f, 4.0f)};
    // The weight w mixes the two slopes as (1 - w) / 2 of the incoming and (1 + w) / 2 of the
    // outgoing: at 0.5, 0.25 * 1 + 0.75 * 3 = 2.5.
    const struct { float weight, expected; } cases[] = {{0.0f, 2.0f}, {-1.0f, 1.0f}, {1.0f, 3.0f}, {0.5f, 2.5f}};
    for (const auto& c : cases) {
        curve.SmoothTangents(1, c.weight);
        EXPECT_FLOAT_EQ(curve[1].inTangent, c.expected) << c.weight;
        EXPECT_FLOAT_EQ(curve[1].outTangent, c.expected) << c.weight;
    }
    curve.SmoothTangents(7, 0.0f); // ignored

    AnimationCurve added{Keyframe(0.0f, 0.0f), Keyframe(2.0f, 2.0f)};
    // Adding by time and value also smooths the new key: the slope is 1 on both sides, so both
    // tangents become 1.
    const int index = added.AddKey(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(added[index].inTangent, 1.0f);
    EXPECT_FLOAT_EQ(added[index].outTangent, 1.0f);
}

} // namespace
} // namespace Engine
