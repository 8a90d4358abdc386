/*
 * Checks the easing curves against values worked out from their formulas. Each family offers
 * EaseIn, EaseOut and EaseInOut taking start, end and a time from 0 to 1, for floats and for
 * vectors, and the underscore forms take elapsed time, start, change and duration. One table runs
 * all of the curves through the same checks, and the tests after it cover what sets single
 * families apart: snapping at the ends, overshoot, bounce segments, clamping, amplitude and
 * period.
 */
#include "src/easing/Back.h"
#include "src/easing/Bounce.h"
#include "src/easing/Circular.h"
#include "src/easing/Cubic.h"
#include "src/easing/Elastic.h"
#include "src/easing/Exponential.h"
#include "src/easing/Linear.h"
#include "src/easing/Quadratic.h"
#include "src/easing/Quartic.h"
#include "src/easing/Quintic.h"
#include "src/easing/Sine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace PelkEasing;
using Engine::Vector3;

namespace {

using Curve = float (*)(float, float, float);
using VectorCurve = Vector3 (*)(const Vector3&, const Vector3&, float);

struct CurveCase {
    const char* name;
    Curve curve;
    VectorCurve vectorCurve;
    float atHalf; // from 0 to 1 at t = 0.5, worked out from the curve's formula
};

// The same &Family::Form appears twice because the member it initialises picks the overload, float
// for curve and Vector3 for vectorCurve. Both need an overload with exactly three parameters;
// default arguments would not do, as they are not part of a function pointer's type.
#define EASE_CASE(Family, Form, half)                                                                                  \
    { #Family "." #Form, &Family::Form, &Family::Form, half }

// An out curve is its in curve mirrored, so their halves add up to 1, as in 0.125 + 0.875 for
// Cubic, and an in-out curve passes through 0.5.
const CurveCase kCurves[] = {
    EASE_CASE(Quadratic, EaseIn, 0.25f),       EASE_CASE(Quadratic, EaseOut, 0.75f),
    EASE_CASE(Quadratic, EaseInOut, 0.5f),     EASE_CASE(Cubic, EaseIn, 0.125f),
    EASE_CASE(Cubic, EaseOut, 0.875f),         EASE_CASE(Cubic, EaseInOut, 0.5f),
    EASE_CASE(Quartic, EaseIn, 0.0625f),       EASE_CASE(Quartic, EaseOut, 0.9375f),
    EASE_CASE(Quartic, EaseInOut, 0.5f),       EASE_CASE(Quintic, EaseIn, 0.03125f),
    EASE_CASE(Quintic, EaseOut, 0.96875f),     EASE_CASE(Quintic, EaseInOut, 0.5f),
    EASE_CASE(Sine, EaseIn, 0.29289322f),      EASE_CASE(Sine, EaseOut, 0.70710678f),
    EASE_CASE(Sine, EaseInOut, 0.5f),          EASE_CASE(Circular, EaseIn, 0.13397460f),
    EASE_CASE(Circular, EaseOut, 0.86602540f), EASE_CASE(Circular, EaseInOut, 0.5f),
    EASE_CASE(Exponential, EaseIn, 0.03125f),  EASE_CASE(Exponential, EaseOut, 0.96875f),
    EASE_CASE(Exponential, EaseInOut, 0.5f),   EASE_CASE(Back, EaseIn, -0.0876975f),
    EASE_CASE(Back, EaseOut, 1.0876975f),      EASE_CASE(Back, EaseInOut, 0.5f),
    EASE_CASE(Bounce, EaseIn, 0.234375f),      EASE_CASE(Bounce, EaseOut, 0.765625f),
    EASE_CASE(Bounce, EaseInOut, 0.5f),        EASE_CASE(Elastic, EaseIn, -0.015625f),
    EASE_CASE(Elastic, EaseOut, 1.015625f),    EASE_CASE(Elastic, EaseInOut, 0.5f),
    EASE_CASE(Linear, EaseIn, 0.5f),           EASE_CASE(Linear, EaseOut, 0.5f),
    EASE_CASE(Linear, EaseInOut, 0.5f),
};

TEST(Easing, EveryCurveAtZeroHalfAndOne) {
    for (const auto& c : kCurves) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.curve(0.0f, 1.0f, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(c.curve(0.0f, 1.0f, 0.5f), c.atHalf, 1e-6f);
        EXPECT_NEAR(c.curve(0.0f, 1.0f, 1.0f), 1.0f, 1e-6f);
        // Start and end values other than 0 and 1, and the vector form with the same weight per component.
        EXPECT_NEAR(c.curve(2.0f, 6.0f, 0.5f), 2.0f + 4.0f * c.atHalf, 1e-5f);
        // The components change by 2, 4 and -4, so a mixed-up component or a lost sign would show.
        const Vector3 v = c.vectorCurve(Vector3(1, 2, 3), Vector3(3, 6, -1), 0.5f);
        EXPECT_NEAR(v.x, 1.0f + 2.0f * c.atHalf, 1e-5f);
        EXPECT_NEAR(v.y, 2.0f + 4.0f * c.atHalf, 1e-5f);
        EXPECT_NEAR(v.z, 3.0f - 4.0f * c.atHalf, 1e-5f);
    }
}

TEST(Easing, ElasticAndExponentialHitTheEndsExactly) {
    // Exact equality needs the snap: 2^(10 (t - 1)) is still 1/1024 at t = 0, which over a change
    // of 4 would start the exponential in curve near 3.0039.
    for (Curve curve : {Curve(&Elastic::EaseIn), Curve(&Elastic::EaseOut), Curve(&Elastic::EaseInOut),
                        Curve(&Exponential::EaseIn), Curve(&Exponential::EaseOut), Curve(&Exponential::EaseInOut)}) {
        EXPECT_EQ(curve(3.0f, 7.0f, 0.0f), 3.0f);
        EXPECT_EQ(curve(3.0f, 7.0f, 1.0f), 7.0f);
    }
    // Within 0.0001 of an end snaps to it where the curve tests that end.
    EXPECT_EQ(Elastic::EaseOut(3.0f, 7.0f, 0.00005f), 3.0f);
    EXPECT_EQ(Exponential::EaseIn(3.0f, 7.0f, 0.00005f), 3.0f);
    EXPECT_EQ(Exponential::EaseOut(3.0f, 7.0f, 0.99995f), 7.0f);
    // 1 - 2^(-10 t) is already 0 at t = 0, so no test is needed there, and 0.00005 gives about
    // 3.0014.
    EXPECT_NE(Exponential::EaseOut(3.0f, 7.0f, 0.00005f), 3.0f) << "the out curve only tests its end";
}

TEST(Easing, BackOvershootOfZeroSelectsTheDefault) {
    for (float t : {0.2f, 0.5f, 0.9f}) {
        EXPECT_EQ(Back::EaseIn(0.0f, 1.0f, t, 0.0f), Back::EaseIn(0.0f, 1.0f, t));
        EXPECT_EQ(Back::EaseOut(0.0f, 1.0f, t, 0.0f), Back::EaseOut(0.0f, 1.0f, t));
        // An overshoot this close to zero counts as zero too and gets the default.
        EXPECT_EQ(Back::EaseInOut(0.0f, 1.0f, t, 0.00001f), Back::EaseInOut(0.0f, 1.0f, t));
    }
    // With overshoot 3 the value is 0.25 * (4 * 0.5 - 3) = -0.25, against about -0.088 by default.
    EXPECT_LT(Back::EaseIn(0.0f, 1.0f, 0.5f, 3.0f), Back::EaseIn(0.0f, 1.0f, 0.5f)) << "a larger overshoot dips more";
    EXPECT_GT(Back::EaseOut(0.0f, 1.0f, 0.8f), 1.0f);
}

TEST(Easing, BounceBreakpointsBelongToTheLaterSegmentAndAreContinuous) {
    for (float breakpoint : {1.0f / 2.75f, 2.0f / 2.75f, 2.5f / 2.75f}) {
        const float at = Bounce::EaseOut(0.0f, 1.0f, breakpoint);
        // nextafter gives the closest float below the breakpoint, which still falls in the earlier
        // segment.
        const float before = Bounce::EaseOut(0.0f, 1.0f, std::nextafter(breakpoint, 0.0f));
        EXPECT_NEAR(at, before, 1e-5f) << breakpoint;
    }
    // At 1/2.75 the second segment gives 7.5625 (1/2.75 - 1.5/2.75)^2 + 0.75 = 1 (the first would too).
    EXPECT_NEAR(Bounce::EaseOut(0.0f, 1.0f, 1.0f / 2.75f), 1.0f, 1e-6f);
    // The expected value uses the second segment's formula, although the breakpoint belongs to the
    // third; both give 1 here.
    EXPECT_NEAR(Bounce::EaseOut(0.0f, 1.0f, 2.0f / 2.75f), 0.75f + 7.5625f * std::pow(0.5f / 2.75f, 2.0f), 1e-6f);
}

TEST(Easing, LinearClampsWhileTheOthersExtrapolate) {
    EXPECT_EQ(Linear::EaseIn(0.0f, 10.0f, 1.5f), 10.0f);
    EXPECT_EQ(Linear::EaseOut(0.0f, 10.0f, -1.0f), 0.0f);
    EXPECT_EQ(Linear::EaseInOut(Vector3(0, 0, 0), Vector3(10, 10, 10), 2.0f).y, 10.0f);
    EXPECT_FLOAT_EQ(Quadratic::EaseIn(0.0f, 10.0f, 2.0f), 40.0f);
    EXPECT_FLOAT_EQ(Linear::_EaseNone(1.5f, 0.0f, 10.0f, 1.0f), 15.0f) << "the Penner forms do not clamp";
    // The curve takes the root of 1 - t * t, which is -3 at t = 2.
    EXPECT_TRUE(std::isnan(Circular::EaseIn(0.0f, 1.0f, 2.0f)));
}

TEST(Easing, ElasticSwingFollowsAmplitudeAndPeriod) {
    // Default amplitude: the change (10); period 0.3: peaks 0.3 apart, decaying by 2^-3 per period.
    const float first = Elastic::EaseOut(0.0f, 10.0f, 0.15f) - 10.0f;
    // 0.45 is one period after 0.15, so the sine is the same and only the decay differs: 2^(-10 *
    // 0.3) = 2^-3.
    const float next = Elastic::EaseOut(0.0f, 10.0f, 0.45f) - 10.0f;
    EXPECT_NEAR(first, 10.0f * std::pow(2.0f, -1.5f) * std::sin((0.15f - 0.075f) * 2.0f * 3.1415927f / 0.3f), 1e-4f);
    EXPECT_NEAR(next / first, std::pow(2.0f, -3.0f), 1e-3f);
    // An explicit amplitude of 20 (above the change) swings with size 20 in the float form...
    const float wide = Elastic::EaseOut(0.0f, 10.0f, 0.2f, 20.0f, 0.3f) - 10.0f;
    // The phase shift makes the swing start at the start value: asin(0.5) gives s = 0.025, the
    // sine at 0.2 is -0.5, and wide is 20 * 0.25 * -0.5 = -2.5.
    const float s = 0.3f / (2.0f * 3.1415927f) * std::asin(10.0f / 20.0f);
    EXPECT_NEAR(wide, 20.0f * std::pow(2.0f, -2.0f) * std::sin((0.2f - s) * 2.0f * 3.1415927f / 0.3f), 1e-4f);
    // ...and with twenty times the change in the vector form, where the amplitude is relative.
    const Vector3 v = Elastic::EaseOut(Vector3(0, 0, 0), Vector3(10, 0, 0), 0.2f, 20.0f, 0.3f);
    // The vector form eases a weight from 0 to 1 and scales the change by it, so amplitude 20
    // means 200 units here and v.x lands near -32.
    const float relative = Elastic::_EaseOut(0.2f, 0.0f, 1.0f, 1.0f, 20.0f, 0.3f);
    EXPECT_NEAR(v.x, 10.0f * relative, 1e-4f);
    EXPECT_GT(std::fabs(v.x - 10.0f), 10.0f * std::fabs(wide / 20.0f) * 10.0f);
}

TEST(Easing, PennerFormsTakeElapsedStartChangeDuration) {
    // Half of the duration has passed, so the weight is 0.5 * 0.5 = 0.25 and the result 6.
    EXPECT_FLOAT_EQ(Quadratic::_EaseIn(1.0f, 5.0f, 4.0f, 2.0f), 5.0f + 4.0f * 0.25f);
    EXPECT_FLOAT_EQ(Cubic::_EaseOut(2.0f, 5.0f, 4.0f, 2.0f), 9.0f);
    EXPECT_FLOAT_EQ(Exponential::_EaseOut(2.0f, 5.0f, 4.0f, 2.0f), 9.0f);
    EXPECT_FLOAT_EQ(Back::_EaseIn(2.0f, 1.0f, 3.0f, 2.0f, 0.0f), 4.0f);
    EXPECT_TRUE(Back::_Approximately(1.0f, 1.00005f, 0.0001f));
    EXPECT_FALSE(Elastic::_Approximately(1.0f, 1.0002f, 0.0001f));
}

} // namespace
