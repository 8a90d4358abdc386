/*
 * Checks small numeric helpers: angle wrapping, Bezier curves, polar and spherical coordinates,
 * the normal distribution and a random sign. It then covers two value types that turn a parameter
 * t into a float or a colour according to their mode, first set up in code and later read from
 * JSON.
 */
#include "EngineTest.h"

#include "engine/core/math/Mathf.h"
#include "src/utils/MathUtil.h"
#include "src/utils/ParameterizedColor.h"
#include "src/utils/ParameterizedFloat.h"

#include <cmath>

using namespace PelkUtils;
using Engine::Vector3;

namespace {

TEST(MathUtil, WrapTables) {
    struct Case {
        float in, wrapped, positive;
    };
    // The wrapped result lies above -180 and up to 180; the positive one lies above 0 and up to
    // 360, which is why 0 gives 360. For example, 181 - 360 = -179, and adding 360 to that gives
    // 181 again.
    const Case cases[] = {
        {0, 0, 360},    {180, 180, 180}, {-180, 180, 180}, {540, 180, 180},  {-90, -90, 270},
        {359, -1, 359}, {360, 0, 360},   {181, -179, 181}, {-181, 179, 179}, {720.5f, 0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(MathUtil::WrappedAngle(c.in), c.wrapped, 1e-4f) << c.in;
        EXPECT_NEAR(MathUtil::PositiveAngle(c.in), c.positive, 1e-4f) << c.in;
    }
    // With period 4 the result lies in (-2, 2], so 7 becomes 7 - 8 = -1.
    EXPECT_NEAR(MathUtil::WrappedPeriodic(7.0f, 4.0f), -1.0f, 1e-6f);
    EXPECT_NEAR(MathUtil::WrappedPeriodic(7.0f, -4.0f), -1.0f, 1e-6f) << "the period's sign does not matter";
    EXPECT_NEAR(MathUtil::WrappedPeriodic(2.0f, 4.0f), 2.0f, 1e-6f) << "the upper end is included";
    EXPECT_NEAR(MathUtil::WrappedPeriodic(-2.0f, 4.0f), 2.0f, 1e-6f) << "the lower end is not";
}

TEST(MathUtil, SignedAngleBezierAndConversions) {
    // Turning from x towards y counts as positive; swapping the two arguments flips the sign.
    EXPECT_FLOAT_EQ(MathUtil::SignedAngle(Vector3(1, 0, 0), Vector3(0, 1, 0)), 90.0f);
    EXPECT_FLOAT_EQ(MathUtil::SignedAngle(Vector3(0, 1, 0), Vector3(1, 0, 0)), -90.0f);
    EXPECT_EQ(MathUtil::SignedAngle(Vector3(1, 0, 0), Vector3(2, 0, 0)), 0.0f);

    const Vector3 p0(0, 0, 0), p1(1, 2, 0), p2(3, 2, 0), p3(4, 0, 0);
    // At t = 0.5 the three points weigh 1/4, 1/2 and 1/4, so x = 0.5 + 0.75 = 1.25 and y = 1 + 0.5
    // = 1.5. With four points the weights are 1/8, 3/8, 3/8 and 1/8.
    EXPECT_TRUE(Vector3::Distance(MathUtil::Bezier(p0, p1, p2, 0.5f), Vector3(1.25f, 1.5f, 0)) < 1e-5f);
    EXPECT_TRUE(Vector3::Distance(MathUtil::Bezier(p0, p1, p2, p3, 0.5f), Vector3(2, 1.5f, 0)) < 1e-5f);
    // The tangent is not normalised: at t = 0 it is 3 * (p1 - p0) = (3, 6, 0).
    EXPECT_TRUE(Vector3::Distance(MathUtil::BezierTangent(p0, p1, p2, p3, 0.0f), Vector3(3, 6, 0)) < 1e-5f);

    const Engine::Vector2 point = MathUtil::PolarToCartesian({2.0f, 3.1415927f / 2.0f});
    EXPECT_NEAR(point.x, 0.0f, 1e-5f);
    EXPECT_NEAR(point.y, 2.0f, 1e-5f);
    const Polar polar = MathUtil::CartesianToPolar(Engine::Vector2(0, -3));
    EXPECT_FLOAT_EQ(polar.Radius, 3.0f);
    EXPECT_FLOAT_EQ(polar.Theta, -3.1415927f / 2.0f);
    const Spherical s = MathUtil::CartesianToSpherical(Vector3(1, 1, 1));
    // Only the round trip is checked, so the test does not fix which angle is which.
    EXPECT_TRUE(Vector3::Distance(MathUtil::SphericalToCartesian(s), Vector3(1, 1, 1)) < 1e-5f);
    EXPECT_NEAR(MathUtil::Gaussian01(0.0f), 1.0f / 2.5066283f, 1e-7f);
    // Mean 10, deviation 2, taken at 12, is one deviation out: exp(-0.5) / sqrt(2 pi), divided by
    // the deviation.
    EXPECT_NEAR(MathUtil::Gaussian(10.0f, 2.0f, 12.0f), std::exp(-0.5f) / 2.5066283f / 2.0f, 1e-7f);
}

class RandomSignTest : public Support::EngineTest {};

TEST_F(RandomSignTest, BothSignsComeUp) {
    int plus = 0;
    for (int i = 0; i < 200; ++i) {
        const float sign = MathUtil::RandomSign();
        ASSERT_TRUE(sign == 1.0f || sign == -1.0f);
        plus += sign > 0 ? 1 : 0;
    }
    // With fair signs 100 of 200 are expected and the standard deviation is about 7, so limits 40
    // away leave a false failure very unlikely.
    EXPECT_GT(plus, 60);
    EXPECT_LT(plus, 140);
}

TEST(ParameterizedValues, ModesAndDefaults) {
    ParameterizedFloat value;
    EXPECT_EQ(value.Mode(), ParameterizedFloatMode::Linear);
    EXPECT_FLOAT_EQ(value.Get(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(value[2.0f], 1.0f) << "t is limited to [0, 1] in Linear mode";
    EXPECT_FLOAT_EQ(value.Get(-1.0f), 0.0f);
    value.SetMode(ParameterizedFloatMode::Curve);
    EXPECT_FLOAT_EQ(value.Get(0.0f), 1.0f) << "the default curve eases from 1 to 0";
    EXPECT_FLOAT_EQ(value.Get(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(value.Get(1.0f), 0.0f);
    value.SetMode(ParameterizedFloatMode::Sine);
    EXPECT_NEAR(value.Get(0.25f), 1.0f, 1e-6f);
    value.SetOffset(2.0f);
    value.SetAmplitude(0.5f);
    // One full sine period covers t from 0 to 1, so t = 0.75 is the low point: 2 + 0.5 * -1 = 1.5.
    EXPECT_NEAR(value.Get(0.75f), 1.5f, 1e-6f);
    value.SetMode(ParameterizedFloatMode::Constant);
    value.SetStartWidth(3.0f);
    EXPECT_FLOAT_EQ(value.Get(0.9f), 3.0f);

    ParameterizedColor color;
    EXPECT_EQ(color.Mode(), ParameterizedColorMode::Constant);
    EXPECT_EQ(color.GetColor(0.3f), Engine::Color(1, 1, 1, 1));
    Engine::Gradient gradient;
    gradient.SetKeys({{Engine::Color(1, 0, 0, 1), 0.0f}, {Engine::Color(0, 0, 1, 1), 1.0f}},
                     {{1.0f, 0.0f}, {0.0f, 1.0f}});
    // Setting a gradient also switches the mode to Gradient, just as SetColor further down
    // switches it back to Constant, even from None.
    color.SetGradient(gradient);
    EXPECT_EQ(color.Mode(), ParameterizedColorMode::Gradient);
    EXPECT_EQ(color[0.5f], Engine::Color(0.5f, 0, 0.5f, 0.5f));
    color.SetMode(ParameterizedColorMode::None);
    EXPECT_EQ(color.GetColor(0.5f), Engine::Color(0, 0, 0, 0));
    color.SetColor(Engine::Color(0, 1, 0, 1));
    EXPECT_EQ(color.Mode(), ParameterizedColorMode::Constant);
}

} // namespace

#include "engine/data/RecordSerializer.h"

namespace {

TEST(ParameterizedValues, ReadFromAuthoredJson) {
    ParameterizedFloat value;
    // The mode is read by its name. Fields missing in the text keep their defaults, so the offset
    // stays 0 and the peak at t = 0.25 is 2 * 1 = 2.
    ASSERT_TRUE(Engine::RecordSerializer::FromJson(R"({"m_Mode":"Sine","m_Amplitude":2})", value));
    EXPECT_EQ(value.Mode(), ParameterizedFloatMode::Sine);
    EXPECT_NEAR(value.Get(0.25f), 2.0f, 1e-6f);
    EXPECT_FLOAT_EQ(value.Curve().Evaluate(0.0f), 1.0f) << "a missing field keeps the default curve";
    ParameterizedColor color;
    ASSERT_TRUE(Engine::RecordSerializer::FromJson(R"({"m_Mode":"None"})", color));
    EXPECT_EQ(color.GetColor(0.0f), Engine::Color(0, 0, 0, 0));
}

} // namespace
