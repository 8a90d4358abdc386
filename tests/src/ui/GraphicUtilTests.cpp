/*
 * Tests of the static mesh builders that append triangles for filled and outlined rectangles and
 * ellipses to a vertex stream. The tests start from an empty stream, call a builder and compare
 * the vertex count and the positions, in order, with points worked out from the rectangle. Three
 * vertices in a row make one triangle, and curved shapes advance in steps of 6 degrees,
 * counter-clockwise from the positive x axis. Two helpers turn a vertex back into a relative
 * radius and an angle, so a curve can be checked point by point.
 */
#include "EngineTest.h"

#include "src/ui/GraphicUtil.h"

#include "engine/core/LogType.h"
#include "engine/core/math/Color32.h"

#include <cmath>

using Engine::Color;
using Engine::Rect;
using Engine::Vector2;
using Engine::Vector3;
using PelkUI::EdgeType;
using PelkUI::FillType;
using PelkUI::GraphicUtil;
using PelkUI::OutlineType;

namespace {

class GraphicUtilTest : public Support::EngineTest {};

// (p - centre) scaled by the radii: 1 on the ellipse.
float EllipseRadius(const Vector3& p, const Vector2& centre, const Vector2& radii) {
    const float x = (p.x - centre.x) / radii.x;
    const float y = (p.y - centre.y) / radii.y;
    return std::sqrt(x * x + y * y);
}

// The parameter angle of a point on the ellipse with these radii.
float AngleOf(const Vector3& p, const Vector2& centre, const Vector2& radii) {
    // Dividing by the radii first undoes the stretch; the plain angle of the point would differ
    // from the parameter wherever the radii are unequal, except on the axes.
    float degrees = std::atan2((p.y - centre.y) / radii.y, (p.x - centre.x) / radii.x) * 180.0f / 3.14159265f;
    // atan2 answers from -180 to 180, so the lower half is moved up to 180..360.
    return degrees < 0.0f ? degrees + 360.0f : degrees;
}

void ExpectNear(const Vector3& actual, const Vector2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_EQ(actual.z, 0.0f);
}

} // namespace

TEST_F(GraphicUtilTest, EllipseFansHaveOneTriangleEverySixDegreesOnTheInscribedEllipse) {
    struct Case {
        int offset;
        int length;
        size_t triangles;
        int lastDegrees; // where the fan ends
    };
    // The number of triangles is the length divided by 6, rounded down, and the fan ends at the
    // offset plus 6 degrees for each: 90 + 30 * 6 = 270.
    const Case cases[] = {{0, 360, 60, 360},
                          {90, 180, 30, 270},
                          {180, 90, 15, 270},
                          {270, 90, 15, 360},
                          {0, 100, 16, 96}}; // 100 is no multiple of 6: 16 steps of 6 cover 96 degrees
    const Rect rect(10, 20, 80, 40);
    // The centre is (10 + 80 / 2, 20 + 40 / 2), and the radii are half the width and half the
    // height.
    const Vector2 centre(50, 40), radii(40, 20);
    const Color color(1.0f, 0.5f, 0.0f, 1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        GraphicUtil::Stream verts;
        GraphicUtil::AddEllipseFill(verts, rect, color, FillType::Fill, c.offset, c.length);
        // Asserted rather than expected, because the loop below indexes by this count and would
        // run past a shorter stream.
        ASSERT_EQ(verts.size(), c.triangles * 3);
        for (size_t t = 0; t < c.triangles; ++t) {
            ExpectNear(verts[t * 3].position, centre);
            EXPECT_NEAR(EllipseRadius(verts[t * 3 + 1].position, centre, radii), 1.0f, 1e-4f);
            EXPECT_NEAR(EllipseRadius(verts[t * 3 + 2].position, centre, radii), 1.0f, 1e-4f);
            // Each triangle's second point is the previous triangle's third: the fan has no gaps.
            if (t > 0) {
                EXPECT_EQ(verts[t * 3 + 1].position, verts[t * 3 - 1].position);
            }
        }
        EXPECT_NEAR(AngleOf(verts[1].position, centre, radii), static_cast<float>(c.offset % 360), 1e-2f);
        // The end is compared as a position, since a fan that ends at 360 degrees could read as an
        // angle near 0 or near 360.
        const Vector3 last = verts.back().position;
        const Vector3 expected(centre.x + std::cos(c.lastDegrees * 3.14159265f / 180.0f) * radii.x,
                               centre.y + std::sin(c.lastDegrees * 3.14159265f / 180.0f) * radii.y, 0.0f);
        ExpectNear(last, {expected.x, expected.y});
        for (const auto& v : verts) {
            // Half intensity is 0.5 * 255 = 127.5, which rounds up to 128.
            EXPECT_EQ(v.color, Engine::Color32(255, 128, 0, 255));
            EXPECT_EQ(v.uv0, Vector2(0, 0));
        }
    }
}

TEST_F(GraphicUtilTest, NothingIsAddedForNoneEmptyRectanglesOrSectorsShorterThanAStep) {
    GraphicUtil::Stream verts;
    const Rect square(0, 0, 10, 10);
    const Rect tiny(0, 0, 0.5f, 0.5f); // diagonal 0.71
    GraphicUtil::AddRectFill(verts, square, Color::White(), FillType::None);
    GraphicUtil::AddRectFill(verts, tiny, Color::White(), FillType::Fill);
    GraphicUtil::AddEllipseFill(verts, tiny, Color::White(), FillType::Fill, 0, 360);
    // A length of exactly 0 adds nothing and stays quiet, unlike the lengths of 5 and 3 below,
    // which are logged.
    GraphicUtil::AddEllipseFill(verts, square, Color::White(), FillType::Fill, 0, 0);
    GraphicUtil::AddRectOutline(verts, square, Color::White(), 2, OutlineType::None, EdgeType::Top);
    GraphicUtil::AddRectOutline(verts, tiny, Color::White(), 2, OutlineType::Outer, EdgeType::Top);
    GraphicUtil::AddEllipseOutline(verts, tiny, Color::White(), 2, OutlineType::Inner, 0, 360);
    EXPECT_TRUE(verts.empty());
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);

    // Emptiness goes by the diagonal: 0.6 by 0.7 has one of about 0.92 and is empty, while 0 by 1
    // has exactly 1 and is not.
    EXPECT_TRUE(GraphicUtil::IsEmpty(Rect(0, 0, 0.6f, 0.7f)));
    EXPECT_FALSE(GraphicUtil::IsEmpty(Rect(0, 0, 0.0f, 1.0f))); // a zero-width strip still counts

    // A sector without a whole step would divide by zero; it is refused instead.
    GraphicUtil::AddEllipseFill(verts, square, Color::White(), FillType::Fill, 0, 5);
    GraphicUtil::AddEllipseOutline(verts, square, Color::White(), 2, OutlineType::Outer, 0, 3);
    EXPECT_TRUE(verts.empty());
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "shorter than one step"), 2u);
}

TEST_F(GraphicUtilTest, RectangleFillRunsBottomLeftTopLeftTopRightThenBack) {
    GraphicUtil::Stream verts;
    GraphicUtil::AddRectFill(verts, Rect(10, 20, 30, 40), Color::Red(), FillType::Fill);
    // Two clockwise triangles that share the diagonal from the bottom left to the top right
    // corner, which therefore both appear twice.
    const Vector2 expected[] = {{10, 20}, {10, 60}, {40, 60}, {40, 60}, {40, 20}, {10, 20}};
    ASSERT_EQ(verts.size(), 6u);
    for (size_t i = 0; i < 6; ++i)
        ExpectNear(verts[i].position, expected[i]);
}

TEST_F(GraphicUtilTest, EdgeBandsFollowTheirTable) {
    struct Case {
        EdgeType edge;
        OutlineType type;
        // The corners of the band in the order the builder uses them. An outer band lies beyond
        // its edge and an inner one within: for the top edge at y 60 they span 60..62 and 58..60.
        // The bands keep the edge's own length, so outer bands leave the corner squares open. Top
        // and Left wind clockwise, Bottom and Right counter-clockwise.
        Vector2 p[4];
    };
    // Rectangle x 10..40, y 20..60, band 2.
    const Case cases[] = {
        {EdgeType::Top, OutlineType::Outer, {{10, 60}, {10, 62}, {40, 62}, {40, 60}}},
        {EdgeType::Top, OutlineType::Inner, {{10, 58}, {10, 60}, {40, 60}, {40, 58}}},
        {EdgeType::Left, OutlineType::Outer, {{8, 20}, {8, 60}, {10, 60}, {10, 20}}},
        {EdgeType::Left, OutlineType::Inner, {{10, 20}, {10, 60}, {12, 60}, {12, 20}}},
        {EdgeType::Bottom, OutlineType::Outer, {{10, 20}, {10, 18}, {40, 18}, {40, 20}}},
        {EdgeType::Bottom, OutlineType::Inner, {{10, 22}, {10, 20}, {40, 20}, {40, 22}}},
        {EdgeType::Right, OutlineType::Outer, {{42, 20}, {42, 60}, {40, 60}, {40, 20}}},
        {EdgeType::Right, OutlineType::Inner, {{40, 20}, {40, 60}, {38, 60}, {38, 20}}},
    };
    for (const Case& c : cases) {
        // The edge in the tens and the type in the units, so that a failure names its case.
        SCOPED_TRACE(static_cast<int>(c.edge) * 10 + static_cast<int>(c.type));
        GraphicUtil::Stream verts;
        GraphicUtil::AddRectOutline(verts, Rect(10, 20, 30, 40), Color::Blue(), 2, c.type, c.edge);
        ASSERT_EQ(verts.size(), 6u);
        // Splits the band into two triangles along the diagonal from p[0] to p[2].
        const int order[] = {0, 1, 2, 2, 3, 0};
        for (size_t i = 0; i < 6; ++i)
            ExpectNear(verts[i].position, c.p[order[i]]);
    }
}

TEST_F(GraphicUtilTest, EllipseRingsLieBetweenTheirInnerAndOuterEllipses) {
    struct Case {
        OutlineType type;
        Vector2 inner, outer; // radii
    };
    // One boundary is the inscribed ellipse with radii 40 and 20. The width of 3 is added to both
    // radii for the outer ring, giving 43 and 23, and taken from both for the inner ring, giving
    // 37 and 17.
    const Case cases[] = {{OutlineType::Outer, {40, 20}, {43, 23}}, {OutlineType::Inner, {37, 17}, {40, 20}}};
    const Vector2 centre(50, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        GraphicUtil::Stream verts;
        GraphicUtil::AddEllipseOutline(verts, Rect(10, 20, 80, 40), Color::Green(), 3, c.type, 90, 90);
        // 90 degrees make 15 steps; the indexing below relies on the full count.
        ASSERT_EQ(verts.size(), 15u * 6u); // two triangles per step
        for (size_t s = 0; s < 15; ++s) {
            // The primed points lie at the angle where the step starts, the others 6 degrees
            // further on. Points 2 and 3 coincide, as do 0 and 5, because the two triangles share
            // that diagonal.
            const auto* q = &verts[s * 6];
            // I', O', O, O, I, I'
            EXPECT_NEAR(EllipseRadius(q[0].position, centre, c.inner), 1.0f, 1e-4f);
            EXPECT_NEAR(EllipseRadius(q[1].position, centre, c.outer), 1.0f, 1e-4f);
            EXPECT_NEAR(EllipseRadius(q[2].position, centre, c.outer), 1.0f, 1e-4f);
            EXPECT_NEAR(EllipseRadius(q[4].position, centre, c.inner), 1.0f, 1e-4f);
            EXPECT_EQ(q[2].position, q[3].position);
            EXPECT_EQ(q[0].position, q[5].position);
            // Step s runs from 90 + 6s to 96 + 6s degrees, so each step starts where the one
            // before it ended, and the last, s = 14, ends at 180.
            EXPECT_NEAR(AngleOf(q[0].position, centre, c.inner), 90.0f + 6.0f * static_cast<float>(s), 1e-2f);
            EXPECT_NEAR(AngleOf(q[2].position, centre, c.outer), 96.0f + 6.0f * static_cast<float>(s), 1e-2f);
        }
    }
}
