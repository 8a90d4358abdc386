/*
 * Checks colour gradients, which keep colour keys and alpha keys in separate lists and evaluate
 * each on its own. Each test sets the keys, and the mode where needed, then samples the gradient
 * at times on, between and beyond them. Blend mode interpolates between neighbouring keys, while
 * fixed mode takes a key's value unmixed. Unsorted, surplus, out-of-range and empty key lists are
 * covered as well.
 */
#include "MathTestHelpers.h"
#include "engine/core/math/Gradient.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

::testing::AssertionResult NearColor(const Color& a, const Color& b) {
    return Testing::Near(Vector4(a), Vector4(b), 1e-5f);
}

struct Sample {
    float t;
    Color expected;
};

TEST(Gradient, DefaultIsOpaqueWhite) {
    const Gradient g;
    EXPECT_EQ(g.Mode(), GradientMode::Blend);
    // The size checks are asserts so that the test stops before indexing a list that is too short.
    ASSERT_EQ(g.ColorKeys().size(), 2u);
    ASSERT_EQ(g.AlphaKeys().size(), 2u);
    EXPECT_EQ(g.ColorKeys()[1].time, 1.0f);
    // Times outside 0 to 1 are included, and they give the end values.
    for (float t : {-1.0f, 0.0f, 0.3f, 1.0f, 5.0f})
        EXPECT_TRUE(NearColor(g.Evaluate(t), Color::White())) << t;
}

TEST(Gradient, BlendsColourAndAlphaIndependently) {
    Gradient g;
    // Given out of order: sorted on the way in.
    g.SetKeys({{Color::Blue(), 1.0f}, {Color::Red(), 0.0f}}, {{0.0f, 0.5f}, {1.0f, 0.0f}});
    EXPECT_EQ(g.ColorKeys()[0].time, 0.0f);
    // At 0.25 the colour is a quarter of the way from red to blue, while alpha is already halfway
    // from 1 at time 0 to 0 at time 0.5. After 0.5 alpha has no further key and stays 0 as the
    // colour goes on changing.
    const Sample samples[] = {{0.0f, {1.0f, 0.0f, 0.0f, 1.0f}}, {0.25f, {0.75f, 0.0f, 0.25f, 0.5f}},
                              {0.5f, {0.5f, 0.0f, 0.5f, 0.0f}}, {0.75f, {0.25f, 0.0f, 0.75f, 0.0f}},
                              {1.0f, {0.0f, 0.0f, 1.0f, 0.0f}}, {-3.0f, {1.0f, 0.0f, 0.0f, 1.0f}},
                              {3.0f, {0.0f, 0.0f, 1.0f, 0.0f}}};
    for (const auto& s : samples)
        EXPECT_TRUE(NearColor(g.Evaluate(s.t), s.expected)) << s.t;

    // Keys inside (0, 1): their values hold towards the ends.
    g.SetKeys({{Color::Green(), 0.2f}, {Color::Red(), 0.8f}}, {{0.4f, 0.6f}});
    // Time 0.5 is midway between 0.2 and 0.8, hence half green and half red. The single alpha key
    // gives 0.4 at every time.
    const Sample inner[] = {
        {0.0f, {0.0f, 1.0f, 0.0f, 0.4f}}, {0.5f, {0.5f, 0.5f, 0.0f, 0.4f}}, {1.0f, {1.0f, 0.0f, 0.0f, 0.4f}}};
    for (const auto& s : inner)
        EXPECT_TRUE(NearColor(g.Evaluate(s.t), s.expected)) << s.t;
}

TEST(Gradient, FixedModeTakesTheNextKey) {
    Gradient g;
    // Sorted, the colours are red at 0.2, green at 0.5 and blue at 0.8. A time exactly on a key
    // takes that key, so 0.5 is green and 0.6 already blue; past the last key, 0.9 stays blue.
    g.SetKeys({{Color::Red(), 0.2f}, {Color::Blue(), 0.8f}, {Color::Green(), 0.5f}}, {{1.0f, 0.0f}, {0.5f, 0.6f}});
    g.SetMode(GradientMode::Fixed);
    EXPECT_EQ(g.Mode(), GradientMode::Fixed);
    // Alpha keys at 0 and 0.6: everything after 0 takes the second one.
    const Sample samples[] = {{0.0f, {1, 0, 0, 1}},    {0.1f, {1, 0, 0, 0.5f}}, {0.2f, {1, 0, 0, 0.5f}},
                              {0.3f, {0, 1, 0, 0.5f}}, {0.5f, {0, 1, 0, 0.5f}}, {0.6f, {0, 0, 1, 0.5f}},
                              {0.9f, {0, 0, 1, 0.5f}}};
    for (const auto& s : samples)
        EXPECT_TRUE(NearColor(g.Evaluate(s.t), s.expected)) << s.t;
}

TEST(Gradient, BadKeyListsStaySafe) {
    Gradient g;
    std::vector<GradientColorKey> many;
    // Ten keys, more than are kept, with red rising by 0.1 per key so that the surviving ones can
    // be told apart.
    for (int i = 0; i < 10; ++i)
        many.push_back({Color(i / 10.0f, 0.0f, 0.0f), i / 9.0f});
    g.SetKeys(many, {{1.0f, 0.0f}, {0.0f, 2.0f}});
    EXPECT_EQ(g.ColorKeys().size(), static_cast<size_t>(Gradient::MaxKeys));
    EXPECT_EQ(g.AlphaKeys()[1].time, 1.0f); // time clamped into [0, 1]
    // Red 0.7 belongs to key 7, so the first eight keys were kept and the rest dropped. That key
    // sits at 7/9 and holds to the end, while alpha reaches 0 at its clamped time of 1.
    EXPECT_TRUE(NearColor(g.Evaluate(1.0f), Color(0.7f, 0.0f, 0.0f, 0.0f)));

    // Empty lists replace the earlier keys, and evaluation gives opaque white as for a new
    // gradient.
    g.SetKeys({}, {});
    EXPECT_TRUE(NearColor(g.Evaluate(0.5f), Color::White()));
}

} // namespace
} // namespace Engine
