/*
 * Checks how long debug lines stay in the recorded list. The first test queues lines of different
 * durations by hand and steps past each expiry; the second draws from a component's Update and
 * reads the list from LateUpdate in the same frame. The list is static and shared, so the exact
 * counts hold only while nothing else draws.
 */
#include "EngineTest.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/DebugDraw.h"

using namespace Engine;

namespace {

class Drawer : public Behaviour {
public:
    size_t seenInLateUpdate = 0;

protected:
    void Update() override { DebugDraw::DrawLine({0, 0, 0}, {0, 1, 0}, Color::Yellow()); }
    void LateUpdate() override { seenInLateUpdate = DebugDraw::Lines().size(); }
};

} // namespace

using DebugDrawTest = Support::EngineTest;

TEST_F(DebugDrawTest, LinesAreRecordedWithTheirColoursAndExpireAfterTheirDurations) {
    // Frames are 1/60 s: a 0.11 s line is kept through six more frames, a 1.01 s one through sixty.
    DebugDraw::DrawLine({0, 0, 0}, {1, 2, 3}, Color::Red(), 0.0f, false);
    DebugDraw::DrawRay({1, 1, 0}, {0, 2, 0}, Color::Green(), 0.11f);
    DebugDraw::DrawLine({0, 0, 0}, {1, 0, 0}, Color::Blue(), 1.01f);
    DebugDraw::DrawLine({0, 0, 0}, {1, 0, 0}, Color::Cyan(), -1.0f); // counts as this frame
    ASSERT_EQ(DebugDraw::Lines().size(), 4u);
    const DebugLine& red = DebugDraw::Lines()[0];
    EXPECT_EQ(red.start, Vector3(0, 0, 0));
    EXPECT_EQ(red.end, Vector3(1, 2, 3));
    EXPECT_EQ(red.color, Color::Red());
    EXPECT_FALSE(red.depthTest);
    const DebugLine& ray = DebugDraw::Lines()[1];
    EXPECT_EQ(ray.end, Vector3(1, 3, 0)) << "a ray ends at start + direction";
    EXPECT_TRUE(ray.depthTest);
    EXPECT_FLOAT_EQ(ray.duration, 0.11f);
    EXPECT_EQ(DebugDraw::Lines()[3].duration, 0.0f);

    // The steps add up to 1 frame, then 6 (0.1 s), 7 (0.117 s), 60 (1.0 s) and 61 (1.017 s), so
    // both positive durations are checked one frame before and one frame after they run out. The
    // references taken above are not used past this point, because expiry changes the list.
    Step(1);
    ASSERT_EQ(DebugDraw::Lines().size(), 2u) << "the lines of duration 0 end with their frame";
    EXPECT_EQ(DebugDraw::Lines()[0].color, Color::Green());
    Step(5);
    EXPECT_EQ(DebugDraw::Lines().size(), 2u);
    Step(1);
    ASSERT_EQ(DebugDraw::Lines().size(), 1u) << "0.11 s are over";
    EXPECT_EQ(DebugDraw::Lines()[0].color, Color::Blue());
    Step(53);
    EXPECT_EQ(DebugDraw::Lines().size(), 1u);
    Step(1);
    EXPECT_TRUE(DebugDraw::Lines().empty());
}

TEST_F(DebugDrawTest, ALineDrawnDuringAFrameIsKeptUntilThatFrameEnds) {
    // Drawn from Update, as game code does: still there for the render, gone after the frame.
    auto* drawer = GameObject::Create("drawer")->AddComponent<Drawer>();
    Step(3);
    // Three frames drew three lines, but the two earlier ones had expired with their own frames.
    EXPECT_EQ(drawer->seenInLateUpdate, 1u);
    EXPECT_TRUE(DebugDraw::Lines().empty());
}
