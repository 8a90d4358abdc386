/*
 * Pins the geometry of Rect: containment, edge setters, normalized coordinates and overlap. Each
 * test builds its own rectangles and compares results with hand-computed values, so no state
 * passes between tests. Negative sizes run through the containment, edge and overlap checks, where
 * they must describe the same area as the equivalent positive rectangle.
 */
#include "engine/core/math/Rect.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(Rect, ContainsIsHalfOpenForAnySign) {
    struct Case {
        Vector2 point;
        bool inside;
    };
    // The minimum edges belong to the area and the maximum edges do not, so (0, 0) is inside while
    // (10, 0) and (0, 5) are outside. The flipped rectangle must agree, although (10, 5) is its
    // own stored position.
    const Case cases[] = {{{0.0f, 0.0f}, true},     {{5.0f, 2.5f}, true},    {{9.999f, 4.999f}, true},
                          {{10.0f, 0.0f}, false},   {{0.0f, 5.0f}, false},   {{10.0f, 5.0f}, false},
                          {{-0.001f, 1.0f}, false}, {{1.0f, -0.001f}, false}};
    // The same area given from the opposite corner with a negative size.
    const Rect rects[] = {Rect(0.0f, 0.0f, 10.0f, 5.0f), Rect(10.0f, 5.0f, -10.0f, -5.0f)};
    for (const Rect& r : rects)
        for (const auto& c : cases)
            EXPECT_EQ(r.Contains(c.point), c.inside) << r.ToString() << c.point.ToString();
}

TEST(Rect, EdgesAndHelpers) {
    Rect r(1.0f, 2.0f, 4.0f, 6.0f);
    EXPECT_EQ(r.XMax(), 5.0f);
    EXPECT_EQ(r.YMax(), 8.0f);
    EXPECT_EQ(r.Center(), Vector2(3.0f, 5.0f));
    EXPECT_EQ(r.Size(), Vector2(4.0f, 6.0f));
    EXPECT_EQ(r.Position(), Vector2(1.0f, 2.0f));
    EXPECT_EQ(r.Min(), Vector2(1.0f, 2.0f));
    EXPECT_EQ(r.Max(), Vector2(5.0f, 8.0f));
    // Setting one edge keeps the opposite edge and changes the size: x from 1 to 0 with XMax still
    // 5 gives width 5.
    r.SetXMin(0.0f);
    r.SetYMax(10.0f);
    EXPECT_EQ(r, Rect(0.0f, 2.0f, 5.0f, 8.0f));
    r.SetXMax(3.0f);
    r.SetYMin(4.0f);
    EXPECT_EQ(r, Rect(0.0f, 4.0f, 3.0f, 6.0f));
    r.SetCenter(Vector2::Zero());
    EXPECT_EQ(r, Rect(-1.5f, -3.0f, 3.0f, 6.0f));
    EXPECT_EQ(Rect::MinMaxRect(1.0f, 2.0f, 4.0f, 3.0f), Rect(1.0f, 2.0f, 3.0f, 1.0f));
    const Rect flipped(10.0f, 5.0f, -10.0f, -5.0f);
    EXPECT_EQ(flipped.XMin(), 0.0f);
    EXPECT_EQ(flipped.YMax(), 5.0f);

    const Rect n(10.0f, 20.0f, 100.0f, 50.0f);
    EXPECT_EQ(Rect::NormalizedToPoint(n, Vector2(0.5f, 0.2f)), Vector2(60.0f, 30.0f));
    // The input is clamped to 0..1 per axis: (2, -1) becomes (1, 0), the point (110, 20).
    EXPECT_EQ(Rect::NormalizedToPoint(n, Vector2(2.0f, -1.0f)), Vector2(110.0f, 20.0f));
    EXPECT_EQ(Rect::PointToNormalized(n, Vector2(60.0f, 30.0f)), Vector2(0.5f, 0.2f));
    EXPECT_EQ(Rect::PointToNormalized(n, Vector2(0.0f, 500.0f)), Vector2(0.0f, 1.0f));
    EXPECT_EQ(n.ToString(), "(x:10.00, y:20.00, width:100.00, height:50.00)");
}

TEST(Rect, Overlaps) {
    const Rect r(0.0f, 0.0f, 10.0f, 10.0f);
    struct Case {
        Rect other;
        bool overlaps;
    };
    // Sharing only an edge is no overlap, as at x = 10. Width -10 from x = 15 covers 5 to 15 and
    // does overlap.
    const Case cases[] = {{{5.0f, 5.0f, 10.0f, 10.0f}, true},  {{10.0f, 0.0f, 5.0f, 5.0f}, false},
                          {{2.0f, 2.0f, 1.0f, 1.0f}, true},    {{-5.0f, -5.0f, 5.0f, 20.0f}, false},
                          {{15.0f, 5.0f, -10.0f, 1.0f}, true}, {{0.0f, 11.0f, 10.0f, 1.0f}, false},
                          {{-1.0f, -1.0f, 12.0f, 12.0f}, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(r.Overlaps(c.other), c.overlaps) << c.other.ToString();
        EXPECT_EQ(c.other.Overlaps(r), c.overlaps) << c.other.ToString();
    }
}

} // namespace
} // namespace Engine
