/*
 * Checks how a Content slides its button between an on and an off position, and which state,
 * activity and button it ends with. Tests call TurnOn, TurnOff or Clear, step frames and compare
 * the button's local position with OnPosition, OffPosition or the easing curve. Without a slide a
 * turn is complete when the call returns; with one it passes through the TurnOn or TurnOff state
 * and finishes frames later. The last test covers the coroutine runner and its delayed actions.
 */
#include "OverlayContentTest.h"

#include "src/biz/Controller.h"
#include "src/biz/CoroutineRunner.h"
#include "src/easing/Cubic.h"

#include "engine/core/Time.h"

namespace {

using PelkBiz::Content;
using PelkBiz::ContentState;
using Direction = PelkBiz::ContentAnimationDirection;

class ContentTest : public Support::OverlayContentTest {
public:
    // Placed by its align (top left), as the overlay's contents are, so every layout finds the same place.
    Content* MakeAligned(Direction direction, float duration) {
        return MakeContent(direction, duration, true, PelkLayout::AlignMode::TopLeft);
    }
    // The slide moves the button's transform and not the content's own, so that is the position to
    // measure.
    static Engine::Vector3 Position(Content* content) { return content->Button()->GetTransform()->LocalPosition(); }
    static void ExpectNear(const Engine::Vector3& a, const Engine::Vector3& b) {
        EXPECT_NEAR(a.x, b.x, 1e-3f);
        EXPECT_NEAR(a.y, b.y, 1e-3f);
        EXPECT_NEAR(a.z, b.z, 1e-3f);
    }
    bool StepUntilState(Content* content, ContentState state) {
        // Gives up after 200 frames, so a slide that never ends fails the test instead of hanging
        // it.
        for (int i = 0; i < 200 && content->State() != state; ++i)
            Step();
        return content->State() == state;
    }
};

TEST_F(ContentTest, OffPositionsLieOnePaddedSizeBeyond) {
    // The box is 80 by 40.
    const struct {
        // The offset points against the direction, because the direction is the way the button
        // moves when it comes on. With Left it waits at 100 + 80 = 180 and slides left to 100. The
        // value 9 names no direction and is treated as None.
        Direction direction;
        Engine::Vector3 offset;
    } cases[] = {{Direction::None, {0, 0, 0}},  {Direction::Right, {-80, 0, 0}},
                 {Direction::Down, {0, 40, 0}}, {Direction::Left, {80, 0, 0}},
                 {Direction::Up, {0, -40, 0}},  {static_cast<Direction>(9), {0, 0, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        Content* content = MakeContent(c.direction, 0.4f);
        content->Layout();
        ExpectNear(content->OnPosition(), {100, -100, 0});
        ExpectNear(content->OffPosition(), content->OnPosition() + c.offset);
    }
}

TEST_F(ContentTest, WithoutASlideATurnEndsInsideTheCall) {
    // The first two durations ask for animation but have no length; 0.4 has a length but is turned
    // without animation. Either way the state must be final at once.
    for (float duration : {0.0f, -1.0f, 0.4f}) {
        SCOPED_TRACE(duration);
        Content* content = MakeContent(Direction::Left, duration);
        const bool animated = duration <= 0; // a slide of no length, or an unanimated turn
        content->TurnOn(animated);
        EXPECT_EQ(content->State(), ContentState::On);
        EXPECT_TRUE(content->GetGameObject()->ActiveSelf());
        EXPECT_TRUE(content->Button()->Enabled());
        ExpectNear(Position(content), content->OnPosition());
        content->TurnOff(animated);
        EXPECT_EQ(content->State(), ContentState::Off);
        EXPECT_FALSE(content->GetGameObject()->ActiveSelf());
        EXPECT_FALSE(content->Button()->Enabled());
        ExpectNear(Position(content), content->OffPosition());
    }
}

TEST_F(ContentTest, ASlideEasesFromItsRecordedEnds) {
    Content* content = MakeAligned(Direction::Left, 0.4f);
    Step();
    content->TurnOn(true);
    EXPECT_EQ(content->State(), ContentState::TurnOn);
    EXPECT_TRUE(content->GetGameObject()->ActiveSelf());
    // Read after TurnOn, so these are the ends that the running slide uses.
    const Engine::Vector3 off = content->OffPosition(), on = content->OnPosition();
    // The first step already moves by one frame's time.
    ExpectNear(Position(content), PelkEasing::Cubic::EaseOut(off, on, Engine::Time::DeltaTime() / 0.4f));

    // Turning on again with a slide lets it go on.
    Step(2);
    // The state alone is checked: a repeated call must neither finish the slide nor leave TurnOn.
    content->TurnOn(true);
    EXPECT_EQ(content->State(), ContentState::TurnOn);

    // Turning off mid-slide leaves from the on position.
    content->TurnOff(true);
    EXPECT_EQ(content->State(), ContentState::TurnOff);
    // Though the turn-on was only partly done, the way back starts at the full on position, and
    // eases in where turning on eases out. The curve takes elapsed time over duration: a frame of
    // 0.02 seconds gives 0.02 / 0.4 = 0.05.
    ExpectNear(Position(content), PelkEasing::Cubic::EaseIn(on, off, Engine::Time::DeltaTime() / 0.4f));
    ASSERT_TRUE(StepUntilState(content, ContentState::Off));
    EXPECT_EQ(Position(content), off) << "the last frame lands exactly";
    EXPECT_FALSE(content->GetGameObject()->ActiveSelf());

    content->TurnOn(true);
    ASSERT_TRUE(StepUntilState(content, ContentState::On));
    EXPECT_EQ(Position(content), on);
    EXPECT_TRUE(content->Button()->Enabled());
}

TEST_F(ContentTest, AnUnanimatedTurnOnFinishesASlide) {
    Content* content = MakeAligned(Direction::Down, 0.4f);
    content->TurnOn(true);
    Step();
    content->TurnOn(false);
    EXPECT_EQ(content->State(), ContentState::On);
    EXPECT_EQ(Position(content), content->OnPosition());
    // Thirty more frames would show a slide still running behind the finished state.
    Step(30);
    EXPECT_EQ(Position(content), content->OnPosition()) << "the stopped slide moves it no more";
}

TEST_F(ContentTest, ClearHidesAndForgets) {
    Content* content = MakeAligned(Direction::Right, 0.4f);
    content->TurnOn(true);
    Step();
    content->Clear();
    EXPECT_EQ(content->State(), ContentState::Unknown);
    EXPECT_FALSE(content->GetGameObject()->ActiveSelf());
    // Clear cuts the slide short and puts the button at its off position at once.
    EXPECT_EQ(Position(content), content->OffPosition());
    // From Unknown an animated turn-off slides.
    content->TurnOff(true);
    EXPECT_EQ(content->State(), ContentState::TurnOff);
    ASSERT_TRUE(StepUntilState(content, ContentState::Off));
    // Clears again so that the unanimated turn-on also starts from Unknown.
    content->Clear();
    content->TurnOn(false);
    EXPECT_EQ(content->State(), ContentState::On);
}

TEST_F(ContentTest, TheRunnerLivesUnderTheOverlayAndDelaysActions) {
    // The overlay template must be written before the runner is first asked for, because the
    // runner is parented to the controller that the template holds.
    WriteOverlay();
    PelkBiz::CoroutineRunner* runner = PelkBiz::CoroutineRunner::Instance();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(PelkBiz::CoroutineRunner::Instance(), runner);
    EXPECT_EQ(runner->GetGameObject()->Name(), "CoroutineRunner");
    EXPECT_EQ(runner->GetTransform()->Parent(), PelkBiz::Controller::Instance()->GetTransform());
    int calls = 0;
    PelkBiz::CoroutineRunner::Delay([&] { ++calls; });
    PelkBiz::CoroutineRunner::DelayForSeconds(1.0f, nullptr);
    Step();
    EXPECT_EQ(calls, 0);
    // One ordinary frame was too short for the default delay; this longer step lets it run out,
    // and the frame after it leaves time for the action to run.
    StepWithDelta(0.2);
    Step();
    EXPECT_EQ(calls, 1);
}

} // namespace
