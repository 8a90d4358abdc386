/*
 * Checks how a drawn stroke becomes triangles, from the growable vertex arrays through single
 * segments and round caps up to whole strokes. Begin opens a stroke, Move adds points, and
 * OnRender smooths them, puts segments and caps into a LineGeometry and holds on to the last two
 * points. Because that state carries over, several tests empty the geometry and render the same
 * line again. Small cases compare exact vertices, while longer strokes are counted through
 * GeometryCensus.
 */
#include "EngineTest.h"
#include "GeometryCensus.h"

#include "src/drawing/Line.h"
#include "src/drawing/LineGeometry.h"
#include "src/drawing/LineVelocity.h"

#include "engine/render/Mesh.h"

#include <cmath>
#include <numbers>

using namespace DrawingTests;
using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;
using PelkDrawing::Line;
using PelkDrawing::LineCap;
using PelkDrawing::LineGeometry;
using PelkDrawing::LineOptions;
using PelkDrawing::LinePoint;
using PelkDrawing::LineSegment;
using PelkDrawing::LineVelocity;

namespace {

constexpr float Frame = 1.0f / 60.0f;

// A line drawn through the points in one go, one move per frame.
Line Through(const std::vector<Vector2>& points, const LineOptions& options = {}, float deltaTime = Frame) {
    // Needs at least one point, since front() on an empty vector is undefined. Nothing is rendered
    // or ended here, so the returned line still holds every point that Move accepted.
    Line line;
    line.Begin(points.front(), Color::Black(), options);
    for (size_t i = 1; i < points.size(); ++i)
        line.Move(points[i], Color::Black(), options, deltaTime);
    return line;
}

bool Finite(const LineGeometry& geometry) {
    // Stops at VertexCount() and not at the array's size, because the array may have spare room
    // behind the used vertices.
    for (int i = 0; i < geometry.VertexCount(); ++i) {
        const Vector3& v = geometry.Vertices()[static_cast<size_t>(i)];
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
    }
    return true;
}

class LineTest : public Support::EngineTest {};

} // namespace

TEST_F(LineTest, GeometryArraysGrowOnlyWhenShortAndKeepTheirRoom) {
    LineGeometry geometry;
    geometry.AddVertexCapacity(LineCap::VertexCount);
    geometry.AddColorCapacity(LineCap::VertexCount);
    geometry.AddTriangleCapacity(LineCap::IndexCount);
    EXPECT_EQ(geometry.Vertices().size(), 150u);
    for (int i = 0; i < 150; ++i)
        geometry.AddVertex({static_cast<float>(i), 0, 0}, Color::Red());
    geometry.AddTriangle(0, 1, 2);
    geometry.AddVertexCapacity(8); // full: grows by exactly the request
    EXPECT_EQ(geometry.Vertices().size(), 158u);
    geometry.AddVertexCapacity(8); // room enough
    EXPECT_EQ(geometry.Vertices().size(), 158u);

    auto mesh = std::make_shared<Engine::Mesh>();
    // Only used entries may reach the mesh: 150 of the 158 vertex places, and three indices out of
    // the room reserved for a whole cap.
    geometry.CopyToMesh(*mesh);
    EXPECT_EQ(mesh->Vertices().size(), 150u);
    EXPECT_EQ(mesh->Colors().size(), 150u);
    EXPECT_EQ(mesh->Triangles(), (std::vector<int>{0, 1, 2}));
    EXPECT_FLOAT_EQ(mesh->GetBounds().Max().x, 149.0f);

    geometry.Reset();
    EXPECT_EQ(geometry.VertexCount(), 0);
    EXPECT_EQ(geometry.TriangleCount(), 0);
    geometry.AddVertexCapacity(150);
    EXPECT_EQ(geometry.Vertices().size(), 158u) << "the arrays are reused, never shrunk";
    geometry.CopyToMesh(*mesh);
    EXPECT_TRUE(mesh->Vertices().empty());
}

TEST_F(LineTest, ASegmentIsABodyQuadWithAFeatheredFringeOnEachSide) {
    LineSegment segment;
    // The argument is the fringe's width, added outside the body: point a has weight 1, so its
    // body ends at 1 and its fringe at 1.5.
    segment.Reset(0.5f);
    const LinePoint a{Color::Red(), {0, 0}, 1.0f}, b{Color::Blue(), {4, 0}, 2.0f}, c{Color::Green(), {4, 4}, 1.0f};
    segment.Update(a, b);
    EXPECT_EQ(segment.NormalA, Vector2(0, 1)) << "a fresh segment starts with its own direction";
    EXPECT_EQ(segment.NormalB, Vector2(0, 1));
    LineGeometry geometry;
    segment.Apply(geometry);
    ASSERT_EQ(geometry.VertexCount(), 8);
    // Vertices 0 to 3 are the body, both edges at a and then both at b; 4 and 5 are the outer edge
    // on the normal's side, 6 and 7 the one opposite. The weight counts to each side, so b with
    // weight 2 spans 2 to -2.
    const std::vector<Vector3> positions{{0, 1, 0},    {0, -1, 0},   {4, 2, 0},     {4, -2, 0},
                                         {0, 1.5f, 0}, {4, 2.5f, 0}, {0, -1.5f, 0}, {4, -2.5f, 0}};
    const std::vector<float> alphas{1, 1, 1, 1, 0, 0, 0, 0};
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(geometry.Vertices()[i], positions[i]) << i;
        EXPECT_EQ(geometry.Colors()[i].a, alphas[i]) << i;
        EXPECT_EQ(geometry.Colors()[i].r, i == 0 || i == 1 || i == 4 || i == 6 ? 1.0f : 0.0f) << i;
    }
    // Two triangles each for the body and the two fringes. The comparison stops at 18 because the
    // array may be longer than the indices in use.
    EXPECT_EQ(std::vector<int>(geometry.Triangles().begin(), geometry.Triangles().begin() + 18),
              (std::vector<int>{0, 2, 1, 1, 2, 3, 4, 5, 0, 0, 5, 2, 1, 3, 6, 6, 3, 7}));

    // The next segment starts with the direction of the one before, so the quads share their edge.
    segment.Update(b, c);
    EXPECT_EQ(segment.NormalA, Vector2(0, 1));
    EXPECT_EQ(segment.NormalB, Vector2(-1, 0));
    segment.Apply(geometry);
    // Vertex 8 is b + (0, 1) * 2 = (4, 2), the same spot as vertex 2. With the new segment's own
    // normal (-1, 0) it would be (2, 2), and the stroke would break open at the corner.
    EXPECT_EQ(geometry.Vertices()[8], geometry.Vertices()[2]);
    EXPECT_EQ(geometry.Vertices()[9], geometry.Vertices()[3]);
    EXPECT_EQ(geometry.Triangles()[18], 8) << "indices count from the segment's first vertex";
}

TEST_F(LineTest, ACapIsAFeatheredDiscOfThirtySlicesStartingOneStepBelowZero) {
    LineCap cap;
    cap.Reset(0.5f);
    cap.Update({Color::Red(), {10, 20}, 2.0f});
    LineGeometry geometry;
    cap.Apply(geometry);
    ASSERT_EQ(geometry.VertexCount(), 150);
    // TriangleCount counts indices: 30 slices of nine make 270, which is 90 triangles.
    ASSERT_EQ(geometry.TriangleCount(), 270);
    // One step is about 12.41 degrees, and thirty of them cover one step more than a turn. Slice k
    // starts at (k - 1) * step: slice 0 at -12.41 degrees, slice 1 at 0, slice 29 at 347.59.
    const float step = 360.0f / 29.0f * std::numbers::pi_v<float> / 180.0f;
    for (int k = 0; k < 30; ++k) {
        SCOPED_TRACE(k);
        const size_t first = static_cast<size_t>(k) * 5;
        const Vector2 c(10, 20);
        auto at = [&](size_t i) { return Vector2(geometry.Vertices()[first + i].x, geometry.Vertices()[first + i].y); };
        EXPECT_EQ(at(0), c);
        EXPECT_NEAR((at(1) - c).Magnitude(), 2.0f, 1e-5f);
        EXPECT_NEAR((at(4) - c).Magnitude(), 2.5f, 1e-5f);
        const float angle = std::atan2(at(1).y - c.y, at(1).x - c.x);
        // atan2 stays within half a turn either way while the expected angle climbs to 347.59
        // degrees, so whole turns must be taken out. At k = 29 the difference is -12.41 - 347.59 =
        // -360, which reduces to 0.
        EXPECT_NEAR(std::remainder(angle - static_cast<float>(k - 1) * step, 2 * std::numbers::pi_v<float>), 0.0f,
                    1e-5f);
        EXPECT_NEAR((at(2) - c).Magnitude(), 2.0f, 1e-5f);
        EXPECT_NEAR((at(3) - c).Magnitude(), 2.5f, 1e-5f);
        EXPECT_EQ(geometry.Colors()[first + 2].a, 1.0f);
        EXPECT_EQ(geometry.Colors()[first + 3].a, 0.0f);
        const int* t = geometry.Triangles().data() + k * 9;
        const int v = static_cast<int>(first);
        EXPECT_EQ(std::vector<int>(t, t + 9),
                  (std::vector<int>{v, v + 1, v + 2, v + 3, v + 4, v + 1, v + 1, v + 4, v + 2}));
    }
    // The last slice ends at a full turn, where the second begins: the first slice overlaps by one step.
    EXPECT_NEAR(geometry.Vertices()[147].x, geometry.Vertices()[6].x, 1e-4f);
    // Vertex 147 is number 2 of slice 29 (145 + 2), and vertex 6 is number 1 of slice 1 (5 + 1),
    // which lies at angle 0.
    EXPECT_NEAR(geometry.Vertices()[147].y, geometry.Vertices()[6].y, 1e-4f);
}

TEST_F(LineTest, CurvesThroughMidpointsTakeOneToEightSteps) {
    EXPECT_EQ(Line::GetBezierPosition({0, 0}, {1, 2}, {2, 0}, 0.0f), Vector2(0, 0));
    EXPECT_EQ(Line::GetBezierPosition({0, 0}, {1, 2}, {2, 0}, 1.0f), Vector2(2, 0));
    EXPECT_EQ(Line::GetBezierPosition({0, 0}, {1, 2}, {2, 0}, 0.5f), Vector2(1, 1));
    EXPECT_FLOAT_EQ(Line::GetBezierWeight(1, 3, 2, 0.5f), 2.25f);

    // The number of steps is the midpoint distance cut to a whole number and held between 1 and 8,
    // and there is one sample more than steps. So 3.7 gives 3 steps and 4 samples, 0.5 still gets
    // one step, and 20 stops at eight.
    struct Case {
        float midpointDistance;
        int samples;
    };
    for (const Case c : {Case{0.5f, 2}, Case{1.0f, 2}, Case{3.7f, 4}, Case{8.0f, 9}, Case{20.0f, 9}}) {
        SCOPED_TRACE(c.midpointDistance);
        // Three points in a row: the midpoints lie half the outer distance apart.
        Line line = Through({{0, 0}, {c.midpointDistance, 0}, {2 * c.midpointDistance, 0}});
        line.GenerateSmoothPoints();
        ASSERT_EQ(line.SmoothPointCount(), c.samples);
        EXPECT_EQ(line.SmoothPoints().front().Position, Vector2(c.midpointDistance / 2, 0));
        EXPECT_EQ(line.SmoothPoints().back().Position, Vector2(1.5f * c.midpointDistance, 0));
    }
    // Consecutive curves meet at the same midpoint, which is therefore listed twice.
    Line line = Through({{0, 0}, {1, 0}, {2, 1}, {3, 1}});
    // Four points make two curves with midpoints about 1.12 apart, so each takes one step: (0.5,
    // 0) to (1.5, 0.5), then (1.5, 0.5) to (2.5, 1).
    line.GenerateSmoothPoints();
    ASSERT_EQ(line.SmoothPointCount(), 4);
    EXPECT_EQ(line.SmoothPoints()[1].Position, line.SmoothPoints()[2].Position);
}

TEST_F(LineTest, PointsCloserThanAHundredthAreDropped) {
    Line line = Through({{0, 0}, {0.01f, 0}, {0.0205f, 0}, {0.0205f, 0.005f}});
    // A distance of just 0.01 is still too short, so the second point goes and the third stays.
    // The fourth lies only 0.005 from the third and goes too.
    ASSERT_EQ(line.PointCount(), 2);
    EXPECT_EQ(line.Points()[1].Position, Vector2(0.0205f, 0));
    line.End({0.0205f, 0.009f}, Color::Black(), {}, Frame);
    EXPECT_EQ(line.PointCount(), 2) << "also at the stroke's end";
    EXPECT_TRUE(line.CapRequired());
}

TEST_F(LineTest, WidthFollowsTheSmoothedSpeed) {
    struct Case {
        const char* name;
        float unitsPerSecond;
        float weight; // of the tenth point, with the default options
    };
    const Case cases[] = {
        {"still slower than the minimum", 6.0f, 0.1f},
        {"at the minimum", 10.0f, 0.1f},
        {"faster than the maximum", 600.0f, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Vector2> points;
        // The average trails the real speed, so the width is compared at the last of forty points,
        // when a fast stroke has reached its full width.
        for (int i = 0; i < 40; ++i)
            points.push_back({static_cast<float>(i) * c.unitsPerSecond * Frame, 0});
        const Line line = Through(points);
        EXPECT_FLOAT_EQ(line.Points().front().Weight, 0.1f) << "a stroke starts at the minimum";
        EXPECT_NEAR(line.Points().back().Weight, c.weight, 1e-5f);
    }
    // Between the two: the smoothed speed (newest sample weighted 0.2, one sample behind) sets the width.
    LineVelocity velocity;
    // Each update brings the speed measured by the one before into the average: first 0, then 0.2
    // * 100 = 20, then 0.2 * 100 + 0.8 * 20 = 36. The last move's own 50 u/s is not in it yet. The
    // factor is the average's place in the range, (36 - 10) / (150 - 10).
    velocity.Reset({0, 0}, 10, 150, 0.2f);
    velocity.Update({1, 0}, 0.01f);    // 100 u/s
    velocity.Update({2, 0}, 0.01f);    // average 20
    velocity.Update({2.5f, 0}, 0.01f); // average 36
    EXPECT_NEAR(velocity.Average, 36.0f, 1e-3f);
    EXPECT_NEAR(velocity.Factor(), 26.0f / 140.0f, 1e-5f);
}

TEST_F(LineTest, AZeroFrameTimeTakesNoSpeedSample) {
    LineVelocity velocity;
    velocity.Reset({0, 0}, 10, 150, 0.5f);
    velocity.Update({1, 0}, 0.01f);
    velocity.Update({3, 0}, 0.0f);
    velocity.Update({3, 0}, 0.0f); // standing still with no time: 0 / 0
    EXPECT_EQ(velocity.Current, 100.0f);
    EXPECT_EQ(velocity.Average, 0.0f);
    EXPECT_EQ(velocity.Position, Vector2(3, 0)) << "the next sample measures from here";
    // One unit in 0.01 s is 100 u/s. Measured from x = 1, where the last timed sample ended, it
    // would come out as 300.
    velocity.Update({4, 0}, 0.01f);
    EXPECT_EQ(velocity.Current, 100.0f);
    EXPECT_EQ(velocity.Average, 50.0f);

    Line line = Through({{0, 0}, {1, 0}, {2, 0.5f}, {3, 0}, {3, 1}}, {}, 0.0f);
    for (const LinePoint& point : line.Points())
        EXPECT_FLOAT_EQ(point.Weight, 0.1f);
    LineGeometry geometry;
    line.OnRender(geometry);
    EXPECT_TRUE(Finite(geometry));

    // An empty or reversed speed range is a step at its maximum, never a division by zero.
    velocity.Reset({0, 0}, 50, 50, 1.0f);
    EXPECT_EQ(velocity.Factor(), 0.0f);
    velocity.Update({1, 0}, 0.01f);
    // One update is not enough, as the average runs a sample behind: after the first it is still
    // 0, after the second 100, which is above 50.
    velocity.Update({2, 0}, 0.01f);
    EXPECT_EQ(velocity.Factor(), 1.0f);
}

TEST_F(LineTest, ARenderDrawsWhatIsNewAndContinuesFromTheLastMidpoint) {
    LineGeometry geometry;
    // A tap: one point gives a round cap and nothing else.
    Line tap = Through({{1, 1}});
    tap.OnRender(geometry);
    GeometryCensus one(geometry);
    EXPECT_EQ(one.capCentres, (std::vector<Vector2>{{1, 1}}));
    EXPECT_EQ(one.segments, 0);
    EXPECT_FALSE(tap.IsDirty());
    geometry.Reset();
    tap.OnRender(geometry);
    EXPECT_EQ(geometry.VertexCount(), 0) << "nothing new, nothing drawn";

    // Two points: the cap at the last and one segment.
    geometry.Reset();
    Line two = Through({{0, 0}, {1, 0}});
    two.OnRender(geometry);
    GeometryCensus pair(geometry);
    EXPECT_EQ(pair.capCentres, (std::vector<Vector2>{{1, 0}}));
    EXPECT_EQ(pair.segments, 1);
    EXPECT_EQ(two.PointCount(), 2) << "kept until a third comes";

    // More: the smoothed curve up to the midpoint of the last two, which the next render starts from.
    geometry.Reset();
    Line line = Through({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    // Four points give the curves 0.5 to 1.5 and 1.5 to 2.5. Points 2 and 3 stay because the next
    // curve needs both, and 2.5 is their midpoint.
    line.OnRender(geometry);
    EXPECT_EQ(line.PointCount(), 2);
    EXPECT_EQ(line.Points()[0].Position, Vector2(2, 0));
    EXPECT_EQ(line.LastRenderedPoint(), Vector2(2.5f, 0));
    EXPECT_EQ(GeometryCensus(geometry).capCentres, (std::vector<Vector2>{{2.5f, 0}}));
    geometry.Reset();
    line.Move({4, 0}, Color::Black(), {}, Frame);
    // Points 2, 3 and 4 now give one curve from 2.5 to 3.5, which begins where the last render
    // stopped.
    line.OnRender(geometry);
    GeometryCensus next(geometry);
    EXPECT_EQ(next.Caps(), 0) << "the start cap went with the first render";
    EXPECT_EQ(line.SmoothPoints().front().Position, Vector2(2.5f, 0));
    EXPECT_EQ(line.LastRenderedPoint(), Vector2(3.5f, 0));
}

TEST_F(LineTest, TurnsSharperThanARightAngleGetAJointCap) {
    // One-step curves (outer points less than 2 apart): each is a single chord parallel to P[k] - P[k-2].
    struct Case {
        const char* name;
        Vector2 last;
        int jointCaps;
    };
    // The first chord is (0.5, 0.5). Its dot product with the second tells the cases apart: (0.5,
    // 0.75) gives 0.625, (0.25, -0.25) gives 0 and (0.125, -0.5) gives -0.1875. Only the negative
    // one brings a cap.
    const Case cases[] = {
        {"gentle", {2, 1.5f}, 0},
        {"exactly a right angle", {1.5f, -0.5f}, 0},
        {"sharper than a right angle", {1.25f, -1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Line line = Through({{0, 0}, {1, 0}, {1, 1}, c.last});
        LineGeometry geometry;
        line.OnRender(geometry);
        GeometryCensus census(geometry);
        EXPECT_EQ(census.Caps(), 1 + c.jointCaps) << "the start cap plus the joints";
        if (c.jointCaps) {
            EXPECT_EQ(census.capCentres[1], Vector2(1, 0.5f)) << "at the turn";
        }
        EXPECT_EQ(census.segments, 2) << "the zero-length join between the two curves is no segment";
    }
}

TEST_F(LineTest, JoinsBetweenCurvesKeepTheStrokeWidth) {
    // A wavy stroke: every join between two curves repeats a point.
    std::vector<Vector2> points;
    for (int i = 0; i < 12; ++i)
        points.push_back({static_cast<float>(i) * 1.5f, static_cast<float>(i % 2)});
    Line line = Through(points);
    LineGeometry geometry;
    line.OnRender(geometry);
    GeometryCensus census(geometry);
    EXPECT_EQ(census.pinched, 0);
    // Ten curves of one step each list 20 points. That makes 19 neighbouring pairs, nine of them
    // joins without length, which leaves 10 segments.
    EXPECT_EQ(census.segments, line.SmoothPointCount() - 10) << "one segment less per join";
    // Across renders too: the first segment of the next render starts with the last direction.
    for (int i = 12; i < 20; ++i) {
        // The two held points and this one make a single curve per render, so its starting normal
        // has to come from the render before.
        line.Move({static_cast<float>(i) * 1.5f, static_cast<float>(i % 2)}, Color::Black(), {}, Frame);
        geometry.Reset();
        line.OnRender(geometry);
        EXPECT_EQ(GeometryCensus(geometry).pinched, 0) << i;
    }
}

TEST_F(LineTest, ManyPointsBetweenTwoRendersAreAllDrawn) {
    // Far more than the sixteen a render usually sees, and more smooth points than the usual room.
    std::vector<Vector2> points;
    // Midpoints lie between 3 and 4 units apart, so each of the 298 curves takes three steps and
    // lists four points, 1192 in all.
    for (int i = 0; i < 300; ++i)
        points.push_back({static_cast<float>(i) * 3.0f, static_cast<float>((i * 7) % 5)});
    Line line = Through(points);
    ASSERT_EQ(line.PointCount(), 300);
    LineGeometry geometry;
    line.OnRender(geometry);
    EXPECT_GT(line.SmoothPointCount(), Line::InitialSmoothPointCapacity);
    GeometryCensus census(geometry);
    EXPECT_EQ(census.segments, line.SmoothPointCount() - 298);
    EXPECT_EQ(census.pinched, 0);
    EXPECT_EQ(line.LastRenderedPoint(), (points[298] + points[299]) * 0.5f);
    EXPECT_TRUE(Finite(geometry));

    // A new stroke reuses the line: everything of the old one is gone.
    line.Begin({-5, -5}, Color::Red(), {});
    EXPECT_EQ(line.PointCount(), 1);
    // If the old stroke's end stayed in the segment, the new stroke could start with the old
    // direction.
    EXPECT_EQ(line.Segment().PointB, LinePoint());
    geometry.Reset();
    line.Move({-4, -5}, Color::Red(), {}, Frame);
    line.OnRender(geometry);
    GeometryCensus restarted(geometry);
    EXPECT_EQ(restarted.segments, 1);
    // The cap fills vertices 0 to 149, so 150 is the segment's first. The stroke runs along x and
    // its normal is vertical, which leaves x at exactly -5.
    EXPECT_EQ(geometry.Vertices()[150].x, -5.0f) << "the new segment starts at the new stroke, after its cap";
}
