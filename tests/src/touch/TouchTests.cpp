/*
 * Tests of a single touch record, driven through its setters without a dispatcher: clamping,
 * distance, inches, the tap test, duration and phases. The first position set becomes the origin
 * from which distance is measured, so the order of the SetPosition calls matters. Resolution,
 * density, platform and clock are engine-wide state, which the tests set up before they read a
 * value derived from it.
 */
#include "EngineTest.h"
#include "TouchTestSupport.h"

#include "src/touch/Touch.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"

using Engine::Application;
using Engine::LogType;
using Engine::RuntimePlatform;
using Engine::Vector2;
namespace Screen = Engine::Screen;
namespace Time = Engine::Time;
using PelkTouch::Touch;
using PelkTouch::TouchPhase;

namespace {

class TouchRecordTest : public Support::EngineTest {};

TEST_F(TouchRecordTest, PositionsAreClampedToTheScreenBeforeAnythingIsMeasured) {
    Screen::SetResolution(200, 100);
    Touch touch;
    EXPECT_FALSE(touch.IsInitialized());
    // The first position is clamped to x 0..200 and y 0..100, then fills the current, initial and
    // previous positions together, which is why the distance starts at 0.
    touch.SetPosition({-50, 150});
    EXPECT_TRUE(touch.IsInitialized());
    EXPECT_EQ(touch.Position(), Vector2(0, 100));
    EXPECT_EQ(touch.InitialPosition(), Vector2(0, 100));
    EXPECT_EQ(touch.PreviousPosition(), Vector2(0, 100));
    EXPECT_EQ(touch.DistanceMovedInPixels(), 0.0f);

    // 300 pixels to the right is only 200 on the screen.
    touch.SetPosition({300, 100});
    EXPECT_EQ(touch.Position(), Vector2(200, 100));
    EXPECT_EQ(touch.PreviousPosition(), Vector2(0, 100));
    EXPECT_EQ(touch.DistanceMovedInPixels(), 200.0f);
}

TEST_F(TouchRecordTest, DistanceIsTheLargestEverReachedAndNeverDecreases) {
    struct Step {
        Vector2 position;
        float distance;
    };
    // {130, 140} is only 50 from the start (30 across, 40 up) and the return to the start is 0,
    // yet both keep the 100 reached before. The 150 upwards at {100, 250} raises it again.
    const Step steps[] = {{{100, 100}, 0},   {{200, 100}, 100}, {{130, 140}, 100},
                          {{100, 100}, 100}, {{100, 250}, 150}, {{100, 100}, 150}};
    Touch touch;
    for (const Step& step : steps) {
        touch.SetPosition(step.position);
        EXPECT_FLOAT_EQ(touch.DistanceMovedInPixels(), step.distance) << step.position.ToString();
        EXPECT_EQ(touch.MaxDistanceFromInitialPosition(), touch.DistanceMovedInPixels());
    }
    EXPECT_EQ(touch.InitialPosition(), Vector2(100, 100));
}

TEST_F(TouchRecordTest, InchesUseTheDensityButNeverLessThan72) {
    struct Case {
        float dpi;
        float inches;
    };
    // The move is 72 pixels throughout: at 144 dpi that is 72 / 144 = 0.5 inch, while at 36 dpi
    // the floor of 72 gives 1 inch instead of 2. The density is read at each query, so it may
    // change after the move.
    const Case cases[] = {{144, 0.5f}, {72, 1.0f}, {36, 1.0f}};
    Touch touch;
    touch.SetPosition({0, 0});
    touch.SetPosition({72, 0});
    for (const Case& c : cases) {
        Screen::SetDpi(c.dpi);
        EXPECT_FLOAT_EQ(touch.DistanceMovedInInches(), c.inches) << c.dpi;
    }
    EXPECT_EQ(CountLogs(LogType::Error), 0u);
}

TEST_F(TouchRecordTest, AnUnknownDensityIsLoggedAndGivesMinusOneInch) {
    Screen::SetDpi(0);
    Touch touch;
    touch.SetPosition({0, 0});
    touch.SetPosition({500, 0});
    EXPECT_EQ(touch.DistanceMovedInInches(), -1.0f);
    EXPECT_EQ(CountLogs(LogType::Error, "Invalid dpi: 0"), 1u);
    // So the distance part of a tap always holds.
    EXPECT_TRUE(touch.IsTap());

    // In the editor the density falls back to 72.
    Application::SetPlatform(RuntimePlatform::LinuxEditor);
    EXPECT_FLOAT_EQ(touch.DistanceMovedInInches(), 500.0f / 72.0f);
}

TEST_F(TouchRecordTest, TapLimitsAreStrict) {
    Screen::SetDpi(72);
    struct Case {
        float pixels;
        float age;
        bool tap;
    };
    // 18 pixels at 72 dpi is exactly a quarter inch; the clock reads 0 before the first frame.
    const Case cases[] = {{0, 0, true},       {17.99f, 0, true},       {18, 0, false},      {0, 0.333f, false},
                          {0, 0.3329f, true}, {17.99f, 0.3329f, true}, {18, 0.3329f, false}};
    for (const Case& c : cases) {
        Touch touch;
        // With the clock at 0, a timestamp of minus the age gives that duration without running a
        // frame.
        touch.SetTimestamp(-c.age);
        touch.SetPosition({100, 100});
        // The first position set the origin, this one makes the move. 17.99 / 72 is just under
        // 0.25 inch and passes; 18 / 72 is exactly 0.25 and fails. Distance and age must both be
        // under their limits.
        touch.SetPosition({100 + c.pixels, 100});
        EXPECT_EQ(touch.IsTap(), c.tap) << c.pixels << " px, " << c.age << " s";
    }
}

TEST_F(TouchRecordTest, DurationRunsOnGameTimeAndNeverGoesBelowZero) {
    // Moves the clock off 0, so the check below can tell a timestamp taken at construction from a
    // plain zero.
    Step(1);
    Touch touch;
    EXPECT_EQ(touch.Timestamp(), Time::Time());
    // The half second expected below means 30 frames of 1/60 s.
    Step(30);
    EXPECT_NEAR(touch.Duration(), 0.5f, 1e-4f);
    // A start 10 s ahead gives a difference of -10, which is reported as 0.
    touch.SetTimestamp(Time::Time() + 10.0f);
    EXPECT_EQ(touch.Duration(), 0.0f);
}

TEST_F(TouchRecordTest, PhaseTestsCoverEveryPhase) {
    struct Case {
        TouchPhase phase;
        const char* expected; // began moved stationary ended cancelled beganOrMoved movedOrStationary cancelledOrEnded
    };
    // One digit for each predicate, in the order of the answers array below. Moved, for example,
    // answers yes to IsMoved, IsBeganOrMoved and IsMovedOrStationary.
    const Case cases[] = {{TouchPhase::Began, "10000100"},
                          {TouchPhase::Moved, "01000110"},
                          {TouchPhase::Stationary, "00100010"},
                          {TouchPhase::Ended, "00010001"},
                          {TouchPhase::Cancelled, "00001001"}};
    for (const Case& c : cases) {
        Touch touch;
        touch.SetPhase(c.phase);
        const bool answers[] = {
            touch.IsBegan(),     touch.IsMoved(),        touch.IsStationary(),        touch.IsEnded(),
            touch.IsCancelled(), touch.IsBeganOrMoved(), touch.IsMovedOrStationary(), touch.IsCancelledOrEnded()};
        std::string got;
        for (bool answer : answers)
            got += answer ? '1' : '0';
        EXPECT_EQ(got, c.expected) << TouchTests::PhaseName(c.phase);
    }
}

} // namespace
