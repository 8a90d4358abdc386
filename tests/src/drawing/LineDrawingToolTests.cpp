/*
 * Plays scripted finger strokes through the controller and line tool and checks what comes out,
 * either as pixels of the picture or as the geometry of a single render. With Build's default mode
 * the tool draws during the camera's render, so playing frames is enough; in Manual mode nothing
 * is drawn until the test calls Render, which lets it inspect one render at a time or pile up
 * moves first. Play drops the cached picture itself, but after a bare Step or Render a test must
 * call Repaint before reading pixels. A held stroke reaches just its last midpoint, and the rest
 * with the end cap follows when it ends.
 */
#include "DrawingTestSupport.h"
#include "GeometryCensus.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSubsystem.h"
#include "engine/render/RenderTexture.h"

#include <cmath>
#include <numbers>

using namespace DrawingTests;
using Engine::Color32;
using Engine::Vector2;
using Engine::Vector3;
using PelkDrawing::DrawingControllerRenderMode;
using PelkDrawing::Line;
using PelkDrawing::LineDrawingTool;
using PelkDrawing::LineOptions;

namespace {

// Surface-parent units to picture pixels: 20 pixels per unit, the origin at (100, 100).
Vector2 ToPixel(Vector2 units) {
    // For example, (0, -4.5) becomes (100, 10); y grows upwards in both spaces, so nothing is
    // flipped.
    return {100 + units.x * 20, 100 + units.y * 20};
}

class LineDrawingToolTest : public DrawingTest {
protected:
    const Color32 White{255, 255, 255, 255};

    // Manual mode with a render after every frame: what each render drew.
    std::vector<GeometryCensus> RenderEachFrame(const std::vector<TouchEvent>& events) {
        std::vector<GeometryCensus> renders;
        // One render follows each frame up to the last event, so renders[i] belongs to the events
        // of frame i + 1.
        const int last = SetScript(events);
        for (int frame = 0; frame < last; ++frame) {
            Step(1);
            m_Controller->Render();
            // The census copies its numbers out at once, so later renders that refill the tool's
            // geometry leave it unchanged.
            renders.emplace_back(m_Tool->Geometry());
        }
        Repaint();
        return renders;
    }
    static int TotalCaps(const std::vector<GeometryCensus>& renders) {
        int caps = 0;
        for (const GeometryCensus& census : renders)
            caps += census.Caps();
        return caps;
    }
};

} // namespace

TEST_F(LineDrawingToolTest, AStrokePaintsThePictureAlongItsPath) {
    Build();
    Play(Stroke(0, {40, 100}, {160, 100}, 12), 2);
    for (int x = 40; x <= 160; x += 10)
        EXPECT_TRUE(Ink(x, 100)) << x;
    // These points lie 20 pixels from the path or its ends, while the widest default line reaches
    // about 4 pixels from its middle.
    for (const Vector2 off : {Vector2(100, 120), Vector2(100, 80), Vector2(20, 100), Vector2(180, 100)})
        EXPECT_EQ(Picture(static_cast<int>(off.x), static_cast<int>(off.y)), White) << off.ToString();
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
    // The quad shows the picture on the screen.
    EXPECT_EQ(Color32(Engine::RenderSubsystem::Current().CaptureScreen()->GetPixel(100, 100)).r, 0);
    // The line is finished: drawn up to its end cap, nothing left to draw.
    const Line* line = m_Tool->FindLine(0);
    ASSERT_NE(line, nullptr);
    // A line stays dirty while something waits to be drawn, so a clean one shows that the end cap
    // has been rendered too.
    EXPECT_FALSE(line->IsDirty());
    EXPECT_EQ(m_Tool->Lines().size(), 1u);
}

TEST_F(LineDrawingToolTest, ATapGivesARoundCap) {
    Build();
    // Equal minimum and maximum weights take speed out of the width: the half-width is 1 unit, or
    // 20 pixels.
    m_Tool->SetOptions({.Overdraw = 0.01f, .WeightMax = 1.0f, .WeightMin = 1.0f}); // 20 pixels round
    Play({{1, 0, "began", 100, 100}, {2, 0, "ended", 100, 100}}, 1);
    for (int degrees = 0; degrees < 360; degrees += 30) {
        SCOPED_TRACE(degrees);
        const float angle = static_cast<float>(degrees) * std::numbers::pi_v<float> / 180.0f;
        // Probes the cap along one direction. Radii 17 and 23 lie 3 pixels either side of the edge
        // at 20, which leaves room for pixel rounding and the soft fringe. The corners tested
        // below are 16 pixels off on both axes, about 22.6 from the centre: inside the cap's box
        // but outside its circle.
        auto at = [&](float radius) {
            return Ink(static_cast<int>(std::lround(100 + radius * std::cos(angle))),
                       static_cast<int>(std::lround(100 + radius * std::sin(angle))));
        };
        EXPECT_TRUE(at(17));
        EXPECT_FALSE(at(23));
    }
    // Round, not square: the corners of its box stay white.
    for (const Vector2 corner : {Vector2(116, 116), Vector2(84, 116), Vector2(84, 84), Vector2(116, 84)})
        EXPECT_EQ(Picture(static_cast<int>(corner.x), static_cast<int>(corner.y)), White) << corner.ToString();
}

TEST_F(LineDrawingToolTest, SlowStrokesAreThinAndFastOnesWide) {
    // Default options: half-width 0.1 at or below 10 units per second, 0.2 at or above 150 (2 and 4 pixels).
    Build();
    Play(Stroke(0, {40, 150}, {160, 150}, 60), 2); // 0.1 unit per 1/60 s: 6 units per second
    const int slow = InkHeight(100, 150);
    // Twice the half-width of 2 pixels, give or take a pixel for the soft edges.
    EXPECT_NEAR(slow, 4, 1);
    // Another finger gets a line of its own. Its 20 pixel moves are far above the upper speed
    // limit, so the half-width settles at 4 pixels and the line is 8 high.
    Play(Stroke(1, {20, 50}, {180, 50}, 8), 2, 1.0 / 600.0); // 1 unit per 1/600 s: 600 units per second
    const int fast = InkHeight(140, 50);
    EXPECT_NEAR(fast, 8, 1);
    // x = 30 lies within the first move, where the width has not yet grown to the full one
    // measured at x = 140.
    EXPECT_LT(InkHeight(30, 50), fast) << "a stroke starts thin";
}

TEST_F(LineDrawingToolTest, ZeroFrameTimesKeepTheWidthFinite) {
    Build();
    // With a zero delta time, speed as distance over time would be a division by zero, and the
    // infinite or undefined width would spread into the vertices.
    Engine::Time::SetTimeScale(0.0f);
    Play(Stroke(0, {40, 100}, {160, 100}, 12, 1, false), 1);
    // Makes sure the frames really had no duration; otherwise the checks below would prove
    // nothing.
    ASSERT_EQ(Engine::Time::DeltaTime(), 0.0f);
    const Line& line = *m_Tool->FindLine(0);
    // The weight falls back to the default minimum, the same as for a slow stroke.
    for (const auto& point : line.Points())
        EXPECT_FLOAT_EQ(point.Weight, 0.1f);
    for (const Vector3& v : m_Tool->Mesh()->Vertices())
        ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
    // Stops at 150 because the stroke is still held: its last points are at 150 and 160, so it is
    // drawn up to 155.
    for (int x = 50; x <= 150; x += 20)
        EXPECT_TRUE(Ink(x, 100)) << x;
    EXPECT_NEAR(InkHeight(100, 100), 4, 1);
}

TEST_F(LineDrawingToolTest, ASharpVGetsAJointCapAndAGentleCurveDoesNot) {
    Build(DrawingControllerRenderMode::Manual);
    Step(1);
    // A V turning by 140 degrees, its legs 6 units long: the curve round its tip takes two steps.
    const float half = 20.0f * std::numbers::pi_v<float> / 180.0f;
    // Both legs lean 20 degrees from the vertical, which leaves 40 degrees between them and so a
    // turn of 140.
    const Vector2 tip(0, -4.5f), a = tip + Vector2(-std::sin(half), std::cos(half)) * 6.0f,
                                 b = tip + Vector2(std::sin(half), std::cos(half)) * 6.0f;
    const Vector2 pa = ToPixel(a), pt = ToPixel(tip), pb = ToPixel(b);
    const auto v = RenderEachFrame({{1, 0, "began", pa.x, pa.y},
                                    {2, 0, "moved", pt.x, pt.y},
                                    {3, 0, "moved", pb.x, pb.y},
                                    {4, 0, "ended", pb.x, pb.y}});
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].Caps(), 1) << "the start";
    // With two points there is no corner yet; the turn shows up when the third point arrives.
    EXPECT_EQ(v[1].Caps(), 0);
    ASSERT_EQ(v[2].Caps(), 1) << "the joint";
    // The curve runs from the middle of the first leg to the middle of the second with the tip as
    // its control point. Halfway along, a quadratic curve weighs these 1/4, 1/2 and 1/4, and as
    // the midpoints are themselves halves, the leg sums get 1/8. That puts the apex at about (0,
    // -3.09), pixel (100, 38), well above the tip at pixel y = 10.
    const Vector2 apex = (a + tip) * 0.125f + tip * 0.5f + (tip + b) * 0.125f;
    EXPECT_NEAR(v[2].capCentres[0].x, apex.x, 1e-3f);
    EXPECT_NEAR(v[2].capCentres[0].y, apex.y, 1e-3f);
    EXPECT_EQ(v[3].Caps(), 1) << "the end";
    EXPECT_TRUE(Ink(static_cast<int>(ToPixel(apex).x), static_cast<int>(ToPixel(apex).y)));

    // A gentle arc: caps at its ends only.
    std::vector<TouchEvent> arc;
    // Thirteen points on a circle of 60 pixels from -60 to 60 degrees, so the direction changes by
    // just 10 degrees per point. The V's line is finished and adds nothing to these renders.
    for (int i = 0; i <= 12; ++i) {
        const float angle = (-60.0f + 10.0f * static_cast<float>(i)) * std::numbers::pi_v<float> / 180.0f;
        arc.push_back({i + 1, 1, i == 0 ? "began" : "moved", 100 + 60 * std::cos(angle), 100 + 60 * std::sin(angle)});
    }
    arc.push_back({14, 1, "ended", arc.back().x, arc.back().y});
    const auto curve = RenderEachFrame(arc);
    // Together with the first and last render having one cap each, a total of two leaves none for
    // the renders in between.
    EXPECT_EQ(TotalCaps(curve), 2);
    EXPECT_EQ(curve.front().Caps(), 1);
    EXPECT_EQ(curve.back().Caps(), 1);
    for (const GeometryCensus& census : curve)
        EXPECT_EQ(census.pinched, 0);
}

TEST_F(LineDrawingToolTest, TwoFingersDrawTwoLinesIntoOneMesh) {
    Build(DrawingControllerRenderMode::Manual);
    auto events = Stroke(0, {40, 140}, {160, 140}, 6, 1, false);
    const auto other = Stroke(1, {40, 60}, {160, 60}, 6, 1, false);
    // The second finger's events go behind the first's although their frames coincide; SetScript
    // takes the highest frame, so the play length is still right.
    events.insert(events.end(), other.begin(), other.end());
    Play(events);
    m_Controller->Render();
    EXPECT_EQ(m_Tool->Lines().size(), 2u);
    bool upper = false, lower = false;
    for (const Vector3& v : m_Tool->Mesh()->Vertices()) {
        // Pixel rows 140 and 60 are 2 units above and below the origin. Half a unit takes in the
        // line's width but stays far from the other line.
        upper = upper || std::abs(v.y - 2.0f) < 0.5f;
        lower = lower || std::abs(v.y + 2.0f) < 0.5f;
    }
    EXPECT_TRUE(upper && lower) << "both lines' new parts in the one mesh";
    Repaint();
    EXPECT_TRUE(Ink(100, 140));
    EXPECT_TRUE(Ink(100, 60));
    EXPECT_EQ(Picture(100, 100), White);
}

TEST_F(LineDrawingToolTest, ANewStrokeOfTheSameFingerReusesItsLineWithoutABridge) {
    Build();
    Play(Stroke(0, {40, 160}, {80, 160}, 4), 1);
    const Line* first = m_Tool->FindLine(0);
    Play(Stroke(0, {120, 40}, {160, 40}, 4), 1);
    // Lines are kept per finger, so the second stroke starts over in the same object instead of
    // adding one. Leftover points from the first stroke would join the two.
    EXPECT_EQ(m_Tool->FindLine(0), first);
    EXPECT_EQ(m_Tool->Lines().size(), 1u);
    EXPECT_TRUE(Ink(60, 160));
    EXPECT_TRUE(Ink(140, 40));
    EXPECT_EQ(InkCount() > 0, true);
    // Steps through the gap in tenths: i = 5 gives (100, 100), halfway between (80, 160) and (120,
    // 40).
    for (int i = 1; i < 10; ++i) // along the gap between the end of one and the start of the other
        EXPECT_EQ(Picture(80 + 4 * i, 160 - 12 * i), White) << i;
    EXPECT_EQ(m_Tool->GetLastRenderedPoint(*std::make_shared<PelkTouch::Touch>()), first->LastRenderedPoint());
}

TEST_F(LineDrawingToolTest, ManyMovesBeforeOneRenderAreAllDrawn) {
    Build(DrawingControllerRenderMode::Manual);
    Play(Stroke(0, {20, 100}, {180, 100}, 40, 1, false));
    // The starting point plus 40 moves: nothing is dropped while no render comes.
    EXPECT_EQ(m_Tool->FindLine(0)->PointCount(), 41);
    m_Controller->Render();
    Repaint();
    for (int x = 25; x <= 175; x += 5)
        EXPECT_TRUE(Ink(x, 100)) << x;
    // Rendering uses up the points but keeps the last two, since the next piece of the curve
    // carries on from the midpoint between them.
    EXPECT_EQ(m_Tool->FindLine(0)->PointCount(), 2);
}

// Disabling ends the strokes without rendering: the end cap waits for the next render, once enabled again.
TEST_F(LineDrawingToolTest, DisablingTheControllerMidStrokeFinishesTheLineAtTheNextRender) {
    Build();
    int ended = 0;
    m_Controller->DrawingEnded().Add([&](PelkDrawing::DrawingController*) { ++ended; });
    Play(Stroke(0, {40, 100}, {160, 100}, 12, 1, false), 1);
    // The last points are at 150 and 160, so the drawn part stops at 155 and even its half-width
    // does not reach 160.
    EXPECT_FALSE(Ink(160, 100)) << "a held stroke is drawn up to its last midpoint";
    m_Controller->SetEnabled(false);
    // The event comes within SetEnabled itself, as no frame has run since.
    EXPECT_EQ(ended, 1);
    // The end of the stroke is recorded but not drawn, so the line has to stay dirty until a
    // render picks it up.
    EXPECT_TRUE(m_Tool->FindLine(0)->IsDirty());
    Step(1);
    Repaint();
    EXPECT_FALSE(Ink(160, 100)) << "no render while disabled";
    // The finger goes on moving: nothing more is drawn.
    Play({{1, 0, "moved", 160, 40}, {2, 0, "ended", 160, 40}}, 1);
    EXPECT_EQ(Picture(160, 60), White);
    m_Controller->SetEnabled(true);
    // One frame is enough: in the default mode the enabled controller draws during that frame's
    // render.
    Step(1);
    Repaint();
    EXPECT_TRUE(Ink(160, 100)) << "the end cap";
    EXPECT_FALSE(m_Tool->FindLine(0)->IsDirty());
}

TEST_F(LineDrawingToolTest, TheMeshLandsInThePictureWhoeverRendersFirst) {
    // A small off-screen camera renders before the surface's camera, so the tool draws in its render.
    Build();
    Engine::GameObject* photo = Engine::GameObject::Create("Photo camera");
    auto* camera = photo->AddComponent<Engine::Camera>();
    camera->SetDepth(-5);
    // Its size and shape differ from the 200 x 200 picture, so a viewport or aspect taken over
    // from this camera would misplace the line; row 150 would not even exist in it.
    camera->SetTargetTexture(Engine::RenderTexture::Create(50, 40));
    Play(Stroke(0, {40, 150}, {160, 150}, 12), 2);
    for (int x = 50; x <= 150; x += 20)
        EXPECT_TRUE(Ink(x, 150)) << x;
    EXPECT_EQ(Picture(20, 30), White);
}

TEST_F(LineDrawingToolTest, MatricesMapTheParentSpaceOntoThePicture) {
    Build();
    // The view is now 15 x 10 units, so a point maps to (x / 15 + 0.5, y / 10 + 0.5) with z
    // flattened to 0: (-3, 2) gives (0.3, 0.7).
    m_Camera->SetAspect(1.5f);
    const Engine::Matrix4x4 mesh = LineDrawingTool::GetMeshMatrix(*m_Surface);
    EXPECT_EQ(mesh.MultiplyPoint(Vector3(7.5f, -5, 3)), Vector3(1, 0, 0));
    EXPECT_EQ(mesh.MultiplyPoint(Vector3(0, 0, 0)), Vector3(0.5f, 0.5f, 0));
    EXPECT_EQ(mesh.MultiplyPoint(Vector3(-3, 2, 0)), Vector3(0.3f, 0.7f, 0));

    // A camera without a view collapses the mesh instead of scattering it to infinity.
    m_Camera->SetOrthographicSize(0);
    const Vector3 collapsed = LineDrawingTool::GetMeshMatrix(*m_Surface).MultiplyPoint(Vector3(3, 4, 0));
    EXPECT_EQ(collapsed, Vector3(0.5f, 0.5f, 0));
    m_Camera->SetOrthographicSize(5);

    const Engine::Matrix4x4 ortho = Engine::Matrix4x4::Ortho(0, 1, 0, 1, -1, 1);
    // Outside a camera's render there is no view to cancel, so this is the plain 0 to 1
    // projection.
    EXPECT_EQ(LineDrawingTool::GetProjectionMatrix(), ortho);
    std::vector<Engine::Matrix4x4> seen;
    auto connection = Engine::Camera::PostRender().Add([&](Engine::Camera* rendering) {
        // Within a render the projection has to include the inverse of the camera's view, so that
        // multiplying by that view gives the plain projection again. The comparison below allows
        // for float rounding in the product.
        seen.push_back(LineDrawingTool::GetProjectionMatrix() * rendering->WorldToCameraMatrix());
    });
    Step(1);
    ASSERT_EQ(seen.size(), 1u);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(seen[0].m[i], ortho.m[i], 1e-5f) << "the camera's view is cancelled";
}

TEST_F(LineDrawingToolTest, ACopyDrawsOnItsOwnWithTheSameSettings) {
    Build();
    m_Tool->SetColor(Engine::Color::Red());
    m_Tool->Options().WeightMin = 0.5f;
    // The stroke is left held, so the copy is made while the original has a touch in progress.
    Play(Stroke(0, {40, 100}, {160, 100}, 6, 1, false));
    Engine::GameObject* copy = Engine::Object::Instantiate(m_Controller->GetGameObject());
    auto* tool = copy->GetComponent<LineDrawingTool>();
    auto* controller = copy->GetComponent<PelkDrawing::DrawingController>();
    EXPECT_EQ(tool->Color(), Engine::Color::Red());
    EXPECT_EQ(tool->Options().WeightMin, 0.5f);
    EXPECT_NE(tool->Mesh(), m_Tool->Mesh());
    EXPECT_EQ(controller->Tool(), tool);
    // References within the copied tree must lead to the copy's own parts; otherwise the copy
    // would draw on the original's surface.
    EXPECT_EQ(controller->Surface(), copy->GetComponentInChildren<PelkDrawing::DrawingSurface>());
    EXPECT_TRUE(controller->Touches().empty()) << "the finger draws with the original";
    EXPECT_EQ(m_Controller->Touches().size(), 1u);
    // Lifting the finger must still reach the original, which has gone on owning the touch after
    // being copied.
    Play({{1, 0, "ended", 160, 100}}, 1);
    EXPECT_TRUE(m_Controller->Touches().empty());
}
