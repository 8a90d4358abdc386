/*
 * Checks float colours and their 8-bit counterpart: arithmetic, blending, text output and the
 * conversions to vectors, to HSV and between the two types. Float channels may leave the range 0
 * to 1, and the clamping and rounding happen on the way to bytes. The HSV test runs each row both
 * ways, and the byte test sends every byte value through float and back.
 */
#include "MathTestHelpers.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Color32.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

::testing::AssertionResult NearColor(const Color& a, const Color& b, float tolerance = 1e-5f) {
    // Going through Vector4 brings alpha into the comparison too.
    return Testing::Near(Vector4(a), Vector4(b), tolerance);
}

TEST(Color, ArithmeticAndConversions) {
    const Color c(0.2f, 0.4f, 0.6f);
    EXPECT_EQ(c.a, 1.0f);
    // Sums are not clamped, and alpha is added like the other channels: 1 + 1 = 2.
    EXPECT_EQ(c + c, Color(0.4f, 0.8f, 1.2f, 2.0f));
    EXPECT_EQ(c - c, Color::Clear());
    EXPECT_EQ(c * Color(0.5f, 0.5f, 0.5f, 0.5f), Color(0.1f, 0.2f, 0.3f, 0.5f));
    EXPECT_EQ(c * 2.0f, 2.0f * c);
    EXPECT_EQ(c / 2.0f, Color(0.1f, 0.2f, 0.3f, 0.5f));
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.25f), Color(0.25f, 0.25f, 0.25f, 1.0f));
    // The factor 4 is clamped to 1. The unclamped call below goes past its end: 2 * 0.5 = 1 in
    // each colour channel, with alpha 1 at both ends.
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 4.0f), Color::White());
    EXPECT_EQ(Color::LerpUnclamped(Color::Black(), Color::Gray(), 2.0f), Color::White());
    EXPECT_TRUE(Color::Red() != Color(1.0f, 0.001f, 0.0f));
    EXPECT_EQ(Color::Grey(), Color::Gray());
    // Yellow here is not (1, 1, 0), which is why the HSV rows spell that colour out.
    EXPECT_TRUE(NearColor(Color::Yellow(), Color(1.0f, 0.9215686f, 0.0156863f, 1.0f), 1e-6f));

    // Copy initialisation in both directions compiles only while the conversions stay implicit.
    const Vector4 v = Color(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(v, Vector4(0.1f, 0.2f, 0.3f, 0.4f));
    const Color back = Vector4(1.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(back, Color::Red());

    EXPECT_FLOAT_EQ(Color::White().Grayscale(), 1.0f);
    EXPECT_FLOAT_EQ(Color::Red().Grayscale(), 0.299f);
    // Alpha is left out, although 9 is the largest number here.
    EXPECT_FLOAT_EQ(Color(0.2f, 0.7f, 0.4f, 9.0f).MaxColorComponent(), 0.7f);
    EXPECT_EQ(Color::Red().ToString(), "RGBA(1.000, 0.000, 0.000, 1.000)");
}

TEST(Color, HsvRoundTrip) {
    struct Case {
        Color rgb;
        float h, s, v;
    };
    // For (0.2, 0.4, 0.3) the largest channel is green and the spread is 0.2: hue is (2 + (0.3 -
    // 0.2) / 0.2) / 6 = 5/12 and saturation 0.2 / 0.4 = 0.5. Greys have no hue and black would
    // divide by zero, so those results are fixed at 0.
    const Case cases[] = {{Color::Red(), 0.0f, 1.0f, 1.0f},
                          {Color::Green(), 1.0f / 3.0f, 1.0f, 1.0f},
                          {Color::Blue(), 2.0f / 3.0f, 1.0f, 1.0f},
                          {Color(1.0f, 1.0f, 0.0f), 1.0f / 6.0f, 1.0f, 1.0f},
                          {Color::Magenta(), 5.0f / 6.0f, 1.0f, 1.0f},
                          {Color(0.5f, 0.25f, 0.25f), 0.0f, 0.5f, 0.5f},
                          {Color(0.2f, 0.4f, 0.3f), 5.0f / 12.0f, 0.5f, 0.4f},
                          {Color::Gray(), 0.0f, 0.0f, 0.5f},
                          {Color::Black(), 0.0f, 0.0f, 0.0f}};
    for (const auto& c : cases) {
        float h = -1.0f, s = -1.0f, v = -1.0f;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f) << c.rgb.ToString();
        EXPECT_NEAR(s, c.s, 1e-5f) << c.rgb.ToString();
        EXPECT_NEAR(v, c.v, 1e-5f) << c.rgb.ToString();
        EXPECT_TRUE(NearColor(Color::HSVToRGB(c.h, c.s, c.v), c.rgb)) << c.rgb.ToString();
    }
    // Hue wraps around.
    EXPECT_TRUE(NearColor(Color::HSVToRGB(1.0f + 1.0f / 3.0f, 1.0f, 1.0f), Color::Green()));
    // A third of a turn below 0 is the same hue as 2/3.
    EXPECT_TRUE(NearColor(Color::HSVToRGB(-1.0f / 3.0f, 1.0f, 1.0f), Color::Blue()));
}

TEST(Color32, ConvertsWithRoundingAndClamping) {
    // 0.5 * 255 = 127.5 rounds up to 128; values outside 0 to 1 clamp to 0 or 255.
    EXPECT_EQ(Color32(Color(1.0f, 0.5f, -1.0f, 2.0f)), Color32(255, 128, 0, 255));
    // Cases on either side of a half: 0.0019 * 255 = 0.48 gives 0, 0.0021 * 255 = 0.54 gives 1,
    // and 0.998 * 255 = 254.49 gives 254.
    EXPECT_EQ(Color32(Color(0.2f, 0.0019f, 0.0021f, 0.998f)), Color32(51, 0, 1, 254));
    // Converting NaN to an integer is undefined in C++, so it has to be turned into 0 beforehand.
    EXPECT_EQ(Color32(Color(std::nanf(""), 0.0f, 0.0f, 1.0f)), Color32(0, 0, 0, 255));
    const Color c = Color32(255, 0, 51, 255);
    EXPECT_EQ(c, Color(1.0f, 0.0f, 0.2f, 1.0f));
    // The counter is an int because a uint8_t would wrap from 255 to 0 and never end the loop.
    for (int i = 0; i < 256; ++i) {
        const auto byte = static_cast<uint8_t>(i);
        EXPECT_EQ(Color32(Color(Color32(byte, byte, byte, byte))), Color32(byte, byte, byte, byte));
    }
    const Color32 black(0, 0, 0, 0);
    const Color32 white(255, 255, 255, 255);
    EXPECT_EQ(Color32::Lerp(black, white, 0.5f), Color32(128, 128, 128, 128));
    EXPECT_EQ(Color32::Lerp(black, white, 2.0f), white);
    // 3 * 100 = 300 must stop at 255; kept to eight bits it would wrap to 44.
    EXPECT_EQ(Color32::LerpUnclamped(black, Color32(100, 100, 100, 100), 3.0f), white);
    EXPECT_EQ(Color32(255, 0, 7, 128).ToString(), "RGBA(255, 0, 7, 128)");
}

} // namespace
} // namespace Engine
