/*
 * Checks an axis-aligned box: how it is built and grown, which points and boxes it touches, and
 * where a ray enters it. The growing test changes one box step by step, so each expectation
 * depends on the calls before it. The containment and ray tests use constant boxes, with cases on
 * and just beyond the faces.
 */
#include "MathTestHelpers.h"
#include "engine/core/math/Bounds.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::Near;

TEST(Bounds, SizeEncapsulateAndExpand) {
    // The constructor takes the centre and the full size, while the extents are half of it. In z
    // that is 3 - 3 = 0 up to 3 + 3 = 6.
    Bounds b(Vector3(1, 2, 3), Vector3(2, 4, 6));
    EXPECT_EQ(b.extents, Vector3(1, 2, 3));
    EXPECT_EQ(b.Size(), Vector3(2, 4, 6));
    EXPECT_EQ(b.Min(), Vector3(0, 0, 0));
    EXPECT_EQ(b.Max(), Vector3(2, 4, 6));

    // Only the sides the point lies beyond move: x down to -2 and z up to 10. Its y of 1 is within
    // 0 to 4, so y stays.
    b.Encapsulate(Vector3(-2, 1, 10));
    EXPECT_EQ(b.Min(), Vector3(-2, 0, 0));
    EXPECT_EQ(b.Max(), Vector3(2, 4, 10));
    b.Encapsulate(Vector3(0, 1, 1)); // already inside: unchanged
    EXPECT_EQ(b.Min(), Vector3(-2, 0, 0));
    EXPECT_EQ(b.Max(), Vector3(2, 4, 10));
    // This box runs from (-0.5, 9, -0.5) to (0.5, 11, 0.5), so it raises the top to 11 and lowers
    // z to -0.5.
    b.Encapsulate(Bounds(Vector3(0, 10, 0), Vector3(1, 2, 1)));
    EXPECT_EQ(b.Min(), Vector3(-2, 0, -0.5f));
    EXPECT_EQ(b.Max(), Vector3(2, 11, 10));

    Bounds e(Vector3::Zero(), Vector3(2, 2, 2));
    // The amount is added to the full size, so each face moves out by half of it, here 1. The
    // vector form works per axis, and a negative component shrinks.
    e.Expand(2.0f);
    EXPECT_EQ(e.Size(), Vector3(4, 4, 4));
    e.Expand(Vector3(2, 0, -2));
    EXPECT_EQ(e.Size(), Vector3(6, 4, 2));
    Bounds m;
    m.SetMinMax(Vector3(1, 1, 1), Vector3(3, 5, 7));
    EXPECT_EQ(m, Bounds(Vector3(2, 3, 4), Vector3(2, 4, 6)));
    EXPECT_EQ(Bounds(Vector3::Zero(), Vector3::One()).ToString(),
              "Center: (0.00, 0.00, 0.00), Extents: (0.50, 0.50, 0.50)");
}

TEST(Bounds, ContainmentAndDistance) {
    const Bounds b(Vector3::Zero(), Vector3(2, 2, 2));
    EXPECT_TRUE(b.Contains(Vector3(1, 1, 1)));
    EXPECT_TRUE(b.Contains(Vector3(-1, 0, 0.5f)));
    EXPECT_FALSE(b.Contains(Vector3(1.001f, 0, 0)));
    // The other box spans x from 1 to 3 and meets this one at exactly 1. Moved by 0.1 it starts at
    // 1.1 and misses.
    EXPECT_TRUE(b.Intersects(Bounds(Vector3(2, 0, 0), Vector3(2, 2, 2)))); // touching faces
    EXPECT_FALSE(b.Intersects(Bounds(Vector3(2.1f, 0, 0), Vector3(2, 2, 2))));
    EXPECT_TRUE(b.Intersects(Bounds(Vector3::Zero(), Vector3(0.1f, 0.1f, 0.1f))));
    EXPECT_EQ(b.ClosestPoint(Vector3(5, 0.5f, -3)), Vector3(1, 0.5f, -1));
    EXPECT_EQ(b.ClosestPoint(Vector3(0.5f, 0.5f, 0.5f)), Vector3(0.5f, 0.5f, 0.5f));
    // The nearest point is (1, 1, 0), 3 away in x and 4 in y; the result is the squared distance,
    // 25. Points inside give 0.
    EXPECT_FLOAT_EQ(b.SqrDistance(Vector3(4, 5, 0)), 9.0f + 16.0f);
    EXPECT_EQ(b.SqrDistance(Vector3::Zero()), 0.0f);
}

TEST(Bounds, IntersectRay) {
    const Bounds b(Vector3(0, 0, 10), Vector3(2, 2, 2));
    struct Case {
        const char* name;
        Vector3 origin, direction;
        bool hit;
        float distance;
    };
    // The box spans z from 9 to 11. Distances are lengths, not multiples of the direction: (0, 0,
    // 5) reaches the box after 1.8 steps, yet 9 is expected. The diagonal ray enters at the corner
    // (-1, -1, 9), one unit away on each axis. A start inside gives 0.
    const Case cases[] = {{"straight ahead", {0, 0, 0}, {0, 0, 1}, true, 9.0f},
                          {"unnormalised direction", {0, 0, 0}, {0, 0, 5}, true, 9.0f},
                          {"from the side", {-5, 0.5f, 10}, {1, 0, 0}, true, 4.0f},
                          {"diagonal", {-2, -2, 8}, {1, 1, 1}, true, std::sqrt(3.0f)},
                          {"inside", {0, 0, 10}, {0, 1, 0}, true, 0.0f},
                          {"pointing away", {0, 0, 0}, {0, 0, -1}, false, 0.0f},
                          {"parallel outside", {2, 0, 0}, {0, 0, 1}, false, 0.0f},
                          {"passing by", {0, 0, 0}, {0, 1, 1}, false, 0.0f},
                          {"zero direction", {0, 0, 0}, {0, 0, 0}, false, 0.0f}};
    for (const auto& c : cases) {
        // Set to a value no hit can have, so a hit that leaves it unwritten fails. On a miss the
        // distance is not checked.
        float distance = -1.0f;
        EXPECT_EQ(b.IntersectRay(c.origin, c.direction, distance), c.hit) << c.name;
        if (c.hit) {
            EXPECT_NEAR(distance, c.distance, 1e-5f) << c.name;
        }
    }
}

} // namespace
} // namespace Engine
