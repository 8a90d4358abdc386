/*
 * Checks how a flight ribbon is sampled from a moving carrier, aged, shifted, cleared and drawn.
 * The scene tests drive whole frames: the carrier moves, the clock steps, the camera renders, and
 * the renderer takes a point if one is due and hands its vertex strips to a recorder. The first
 * render after creation or Clear sets only the starting position, so point counts begin with the
 * move after it. Points are stored oldest first, and the parameter t falls from 1 at the tail to 0
 * at the carrier. The parameter and the point helpers are also called directly, without a frame.
 */
#include "EngineTest.h"

#include "src/game/flying/trails/FlightTrailRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Aerivo::Flying::Trails::FlightTrailRenderer;
using Engine::Color;
using Engine::Vector3;
using Point = FlightTrailRenderer::FlightTrailPoint;

struct Strip {
    std::vector<Vector3> positions;
    std::vector<Color> colors;
};

// Keeps every strip the renderer hands over.
class Recorder : public FlightTrailRenderer::StripSink {
public:
    std::vector<Strip> strips;
    void DrawStrip(std::span<const Vector3> positions, std::span<const Color> colors,
                   const Engine::Material*) override {
        // The spans only view the caller's data, so both are copied into vectors that can still be
        // read after the render has ended.
        strips.push_back({{positions.begin(), positions.end()}, {colors.begin(), colors.end()}});
    }
};

// Centre of vertex pair k of a strip.
Vector3 PairCentre(const Strip& strip, size_t k) {
    // Pair k sits at indices 2k and 2k + 1, one vertex on each side of the ribbon; averaging them
    // cancels the width and leaves the centre line.
    return (strip.positions[2 * k] + strip.positions[2 * k + 1]) * 0.5f;
}

// A camera renders once per frame; the trail object carries the renderer with a material and records its strips.
class FlightTrailRendererTest : public Support::EngineTest {
public:
    FlightTrailRenderer* trail = nullptr;
    Engine::Transform* carrier = nullptr;
    Recorder recorder;

    void SetUp() override {
        EngineTest::SetUp();
        Engine::GameObject* camera = Engine::GameObject::Create("Camera");
        camera->AddComponent<Engine::Camera>();
        camera->GetTransform()->SetPosition({0, 0, -10});
        Engine::GameObject* object = Engine::GameObject::Create("Trail");
        carrier = object->GetTransform();
        trail = object->AddComponent<FlightTrailRenderer>();
        trail->SetSharedMaterial(Engine::Material::Create());
        trail->SetStripSink(&recorder);
    }

    // Moves the carrier, then one frame of `seconds` (one render).
    void MoveAndRender(const Vector3& position, double seconds = 0.1) {
        carrier->SetPosition(position);
        StepWithDelta(seconds);
    }
    // Gives -1 when there is no buffer, as after Clear, so that state can be told from an empty
    // buffer, which gives 0.
    int Count() { return trail->Points() ? trail->Points()->Count() : -1; }
};

TEST_F(FlightTrailRendererTest, BufferCapacityComesFromDurationAndMinimumDistance) {
    struct Case {
        float duration, minDistance;
        int capacity;
    };
    // The capacities fit 15 * duration / distance, cut to a whole number and held to at least 1:
    // 15 * 1 / 0.4 = 37.5 gives 37, and 15 * 0.001 / 1 gives 1. A zero or negative input also
    // gives 1.
    const Case cases[] = {{2, 0.1f, 300}, {1, 0.4f, 37}, {0.001f, 1, 1}, {0, 0.1f, 1},
                          {-2, 0.1f, 1},  {2, 0, 1},     {2, -1, 1}};
    for (const Case& c : cases) {
        // Clear drops the previous case's buffer, so Init has to build one from the values set in
        // between.
        trail->Clear();
        trail->Params().Duration = c.duration;
        trail->SetMinVertexDistance(c.minDistance);
        trail->Init();
        ASSERT_NE(trail->Points(), nullptr);
        EXPECT_EQ(trail->Points()->Capacity(), c.capacity) << c.duration << " / " << c.minDistance;
    }
}

TEST_F(FlightTrailRendererTest, SamplesOnlyAfterRealMovesAndExactlyAtTheMinimumDistance) {
    Step();
    EXPECT_EQ(Count(), 0);
    // Creeping below 0.005 per render never starts a ribbon: the zero point follows.
    MoveAndRender({0.004f, 0, 0});
    // The carrier is now 0.008 from the origin, above the threshold, but only 0.004 from the zero
    // point that followed it, so still no point is taken.
    MoveAndRender({0.008f, 0, 0});
    EXPECT_EQ(Count(), 0);
    EXPECT_FLOAT_EQ(trail->ZeroPointPosition().x, 0.008f);
    // 0.02 - 0.008 = 0.012 is a real move, and the first point's direction is that of the move,
    // along x.
    MoveAndRender({0.02f, 0, 0});
    ASSERT_EQ(Count(), 1);
    EXPECT_EQ((*trail->Points())[0].NormalizedDirToNext, Vector3(1, 0, 0));
    // Shorter than the minimum distance adds nothing; exactly it adds one and turns the first point's direction.
    MoveAndRender({0.02f, 0.09f, 0});
    EXPECT_EQ(Count(), 1);
    MoveAndRender({0.02f, 0.125f, 0}); // 0.105 away
    MoveAndRender({0.02f, 0.25f, 0});  // 0.125 away
    ASSERT_EQ(Count(), 3);
    // The second point lies straight above the first, so the first point's direction has turned
    // from (1, 0, 0) to (0, 1, 0).
    const Vector3 up = (*trail->Points())[0].NormalizedDirToNext;
    EXPECT_NEAR(up.y, 1.0f, 1e-5f);
    EXPECT_NEAR(up.x, 0.0f, 1e-5f);
    trail->Clear();
    // 0.5 has an exact binary form, so the last move, from 2 to 2.5, tests equality with the
    // minimum distance without rounding.
    trail->SetMinVertexDistance(0.5f);
    // After Clear this render only starts the new buffer, which is why three moves leave two
    // points.
    MoveAndRender({1, 0, 0});
    MoveAndRender({2, 0, 0});
    MoveAndRender({2.5f, 0, 0});
    EXPECT_EQ(Count(), 2);
}

TEST_F(FlightTrailRendererTest, PointsAgeOutAtTheDurationAndTheZeroPointTakesTheCarrier) {
    trail->Params().Duration = 1.0f;
    Step();
    MoveAndRender({1, 0, 0}, 0.5);
    ASSERT_EQ(Count(), 1);
    const float taken = (*trail->Points())[0].Time;
    // The carrier stays where it is, so no new point is added and the count can change only
    // through ageing.
    MoveAndRender({1, 0, 0}, 0.5);
    // The trail clock is a float: the point goes at the render where its age first reaches the duration.
    while (Count() == 1) {
        EXPECT_LT(Engine::Time::Time() - taken, 1.0f);
        StepWithDelta(0.125);
    }
    // The check inside the loop shows that no point outlives the duration; this one shows that the
    // point was not dropped early.
    EXPECT_GE(Engine::Time::Time() - taken, 1.0f);
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(trail->ZeroPointPosition(), Vector3(1, 0, 0));
}

TEST_F(FlightTrailRendererTest, ParameterRunsFromTheTailToTheCarrier) {
    FlightTrailRenderer::Buffer points(8);
    for (int i = 0; i < 5; ++i)
        points.Enqueue({Vector3(static_cast<float>(i), 0, 0), static_cast<float>(i)});
    FlightTrailRenderer::TrailParams params;
    // In Index mode t depends on the place in the buffer alone: with five points, index 1 gives 1
    // - 1 / 4 = 0.75.
    const float index[] = {1, 0.75f, 0.5f, 0.25f, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(FlightTrailRenderer::PointParameter(params, points, i, 4), index[i]);
    // In Age mode t is age over duration, limited to 1: at time 4 the first point has 4 / 8 = 0.5,
    // and at time 20 the ratio 2.5 becomes 1.
    params.ParamMode = FlightTrailRenderer::ParameterMode::Age;
    params.Duration = 8;
    EXPECT_FLOAT_EQ(FlightTrailRenderer::PointParameter(params, points, 0, 4), 0.5f);
    EXPECT_FLOAT_EQ(FlightTrailRenderer::PointParameter(params, points, 0, 20), 1.0f);
    // A duration that is not positive has no range: every point is at the carrier.
    for (float duration : {0.0f, -1.0f}) {
        params.Duration = duration;
        EXPECT_EQ(FlightTrailRenderer::PointParameter(params, points, 0, 4), 0.0f);
    }
}

// Five points along x (oldest at 0) rendered in Index mode, so t = 1 - x / 4.
class FlightTrailStripTest : public FlightTrailRendererTest {
public:
    // Set colours and draw mode before calling this. The points are 1 apart, above the minimum
    // distance of 0.5, and a duration of 100 keeps them all alive. Starting at -1 makes the move
    // to 0 a real one, so the first point lands at x = 0.
    void RenderFivePoints() {
        trail->SetMinVertexDistance(0.5f);
        trail->Params().Duration = 100;
        carrier->SetPosition({-1, 0, 0});
        Step();
        for (int x = 0; x <= 4; ++x)
            MoveAndRender({static_cast<float>(x), 0, 0});
        // Earlier frames drew shorter ribbons; dropping them and rendering once more at rest
        // leaves exactly one frame of five points in the recorder.
        recorder.strips.clear();
        MoveAndRender({4, 0, 0});
    }
    // The length is a share of t, not a world distance: 0.1 covers a tenth of the ribbon.
    static FlightTrailRenderer::StripBand Band(const Color& color, float length) {
        FlightTrailRenderer::StripBand band;
        band.Colour.SetColor(color);
        band.Length = length;
        return band;
    }
};

TEST_F(FlightTrailStripTest, PlainStripSpansTheWidthAtEachPointWithTintedColours) {
    trail->SetTintColour(Color(1, 1, 1, 0.5f));
    trail->Strips()[0].Colour().SetColor(Color(1, 0, 0, 1));
    RenderFivePoints();
    ASSERT_EQ(recorder.strips.size(), 1u);
    const Strip& strip = recorder.strips[0];
    ASSERT_EQ(strip.positions.size(), 10u);
    for (size_t k = 0; k < 5; ++k) {
        // Width is linear 0 at the carrier to 1 at the tail; side vector (0, -1) for a rightward ribbon.
        const float t = 1.0f - static_cast<float>(k) / 4.0f;
        // At k = 2, t is 0.5 and the pair lies at y = -0.25 and 0.25; at k = 4 both vertices meet
        // at the carrier.
        EXPECT_NEAR(strip.positions[2 * k].y, -0.5f * t, 1e-4f) << k;
        EXPECT_NEAR(strip.positions[2 * k + 1].y, 0.5f * t, 1e-4f) << k;
        // The tint multiplies the strip colour, so its alpha of 0.5 halves the opaque red.
        EXPECT_EQ(strip.colors[2 * k], Color(1, 0, 0, 0.5f));
    }
    // A strip colour of None sets no colours at all.
    trail->Strips()[0].Colour().SetMode(PelkUtils::ParameterizedColorMode::None);
    recorder.strips.clear();
    StepWithDelta(0.1);
    ASSERT_EQ(recorder.strips.size(), 1u);
    EXPECT_TRUE(recorder.strips[0].colors.empty());
    EXPECT_EQ(recorder.strips[0].positions.size(), 10u);
}

TEST_F(FlightTrailStripTest, BandsRepeatFromTheTailWithDoubledBoundaryVertices) {
    auto& strip = trail->Strips()[0];
    strip.DrawMode = FlightTrailRenderer::StripDrawMode::Bands;
    const Color a(1, 0, 0, 1), b(0, 0, 1, 1);
    strip.Bands = {Band(a, 0.1f), Band(b, 0.2f)};
    RenderFivePoints();
    // Cuts come from taking the lengths off 1 in turn: 1 - 0.1 = 0.9, 0.9 - 0.2 = 0.7, 0.7 - 0.1 =
    // 0.6 and so on. After 0.1 the next band ends at 0, the carrier itself, so six cuts make seven
    // strips.
    const float boundaries[] = {0.9f, 0.7f, 0.6f, 0.4f, 0.3f, 0.1f};
    ASSERT_EQ(recorder.strips.size(), 7u);
    for (size_t s = 0; s < recorder.strips.size(); ++s) {
        const Strip& band = recorder.strips[s];
        EXPECT_EQ(band.colors.front(), s % 2 ? b : a) << s;
        if (s > 0) {
            // The boundary pair ends the previous band and starts this one.
            const Strip& previous = recorder.strips[s - 1];
            const size_t last = previous.positions.size() - 2;
            EXPECT_EQ(band.positions[0], previous.positions[last]) << s;
            EXPECT_EQ(band.positions[1], previous.positions[last + 1]) << s;
            // A cut need not fall on a stored point: t = 0.9 gives x = 0.4, between the points at
            // 0 and 1, so the pair there is interpolated.
            EXPECT_NEAR(PairCentre(band, 0).x, (1.0f - boundaries[s - 1]) * 4.0f, 1e-4f) << s;
        }
    }
    EXPECT_NEAR(PairCentre(recorder.strips.back(), recorder.strips.back().positions.size() / 2 - 1).x, 4.0f, 1e-4f);
}

TEST_F(FlightTrailStripTest, BandListsThatCannotCutDrawPlain) {
    auto& strip = trail->Strips()[0];
    strip.DrawMode = FlightTrailRenderer::StripDrawMode::Bands;
    // The lists are empty, too short to alternate, or hold a length that is zero or negative and
    // so cannot move the cut forward.
    const std::vector<std::vector<FlightTrailRenderer::StripBand>> lists = {
        {},
        {Band(Color(1, 0, 0, 1), 0.1f)},
        {Band(Color(1, 0, 0, 1), 0.1f), Band(Color(0, 1, 0, 1), 0.0f)},
        {Band(Color(1, 0, 0, 1), -0.1f), Band(Color(0, 1, 0, 1), 0.2f)}};
    RenderFivePoints();
    for (const auto& bands : lists) {
        strip.Bands = bands;
        recorder.strips.clear();
        StepWithDelta(0.1);
        ASSERT_EQ(recorder.strips.size(), 1u) << bands.size();
        EXPECT_EQ(recorder.strips[0].positions.size(), 10u);
    }
}

TEST_F(FlightTrailRendererTest, SlowDeviceCapsThePointLifeButKeepsTheAuthoredRange) {
    trail->SetIsSlowDevice(true);
    trail->Params().Duration = 5;
    trail->Params().ParamMode = FlightTrailRenderer::ParameterMode::Age;
    // The cap applies to the value returned here, while Params().Duration keeps 5, the range used
    // for t.
    EXPECT_EQ(trail->Duration(), 3.0f);
    Step();
    MoveAndRender({1, 0, 0}, 0.5);
    MoveAndRender({2, 0, 0}, 0.5);
    ASSERT_EQ(Count(), 2);
    const float taken = (*trail->Points())[0].Time;
    // The limit of 40 frames, four seconds, ends the loop with a failed count if the point does
    // not age out. The second point is half a second younger and must remain.
    for (int i = 0; i < 40 && Count() == 2; ++i)
        MoveAndRender({2, 0, 0}, 0.1);
    EXPECT_EQ(Count(), 1);
    EXPECT_NEAR(Engine::Time::Time() - taken, 3.0f, 0.11f);
    // The oldest point a slow device keeps sits at t = 3 / 5.
    FlightTrailRenderer::Buffer points(4);
    points.Enqueue({Vector3(), 0});
    EXPECT_FLOAT_EQ(FlightTrailRenderer::PointParameter(trail->Params(), points, 0, 3), 0.6f);
}

TEST_F(FlightTrailRendererTest, ShiftMovesThePointsAndTheObjectOnlyWhenAsked) {
    Step();
    MoveAndRender({1, 0, 0});
    MoveAndRender({2, 0, 0});
    ASSERT_EQ(Count(), 2);
    trail->Shift({10, 5}, false);
    EXPECT_EQ((*trail->Points())[0].Position, Vector3(11, 5, 0));
    EXPECT_EQ((*trail->Points())[1].Position, Vector3(12, 5, 0));
    EXPECT_EQ(carrier->Position(), Vector3(2, 0, 0));
    // This undoes the first shift for the points, 12 - 10 = 2, but the carrier had not taken part
    // in it and so ends at 2 - 10 = -8.
    trail->Shift({-10, -5}, true);
    EXPECT_EQ((*trail->Points())[1].Position, Vector3(2, 0, 0));
    EXPECT_EQ(carrier->Position(), Vector3(-8, -5, 0));
    // Without points the zero point still moves.
    trail->Clear();
    Step();
    trail->Shift({1, 1}, false);
    EXPECT_EQ(trail->ZeroPointPosition(), Vector3(-7, -4, 0));
}

TEST_F(FlightTrailRendererTest, ClearDropsPointsAndMaterialAndStartsAgainWhereTheCarrierIs) {
    Step();
    MoveAndRender({1, 0, 0});
    MoveAndRender({2, 0, 0});
    ASSERT_NE(trail->Material(), nullptr);
    // The renderer draws with an instance of its own, so the shared material is a different
    // object.
    EXPECT_NE(trail->Material(), trail->SharedMaterial().get());
    trail->Clear();
    EXPECT_EQ(trail->Points(), nullptr);
    EXPECT_EQ(trail->Material(), nullptr);
    carrier->SetPosition({5, 0, 0});
    trail->Init();
    // Init reads the carrier's current position for both marks, so the new ribbon is not joined to
    // where the old one ended.
    EXPECT_EQ(trail->ZeroPointPosition(), Vector3(5, 0, 0));
    EXPECT_EQ(trail->LastPointPosition(), Vector3(5, 0, 0));
    // Without a material points are still taken, nothing is drawn.
    trail->SetSharedMaterial({});
    trail->Clear();
    recorder.strips.clear();
    MoveAndRender({6, 0, 0}); // the fresh buffer starts here
    MoveAndRender({7, 0, 0});
    MoveAndRender({8, 0, 0});
    EXPECT_EQ(Count(), 2);
    EXPECT_TRUE(recorder.strips.empty());
}

TEST(FlightTrailPointTest, TextFormAndHelpers) {
    Point point{Vector3(1, 2.5f, -3), 1.256f};
    // Coordinates print with three decimals and the time with two, so 1.256 appears as 1.26.
    EXPECT_EQ(point.ToString(), "[FlightTrailPoint: Position=(1.000, 2.500, -3.000), Time=1.26]");
    EXPECT_FLOAT_EQ(point.Age(3), 1.744f);
    point.Shift({1, -1});
    EXPECT_EQ(point.Position, Vector3(2, 1.5f, -3));
}

} // namespace
