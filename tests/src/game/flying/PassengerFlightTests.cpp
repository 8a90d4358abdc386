/*
 * Checks how a passenger in flight reacts to the plane: its mood follows speed, dive and steering,
 * and its body leans with the acceleration. A test sets values on a stand-alone plane, steps
 * frames and reads the passenger's state, idle timer or lean angle. The reactions depend on time,
 * so step counts matter: speed moods are held for their first second, idle waits last seconds, and
 * the lean needs time to settle.
 */
#include "PassengerTest.h"

#include <algorithm>
#include <set>

namespace {

using namespace PassengerTest;
using Engine::Vector2;

using PassengerFlightTest = PassengerTest::PassengerTest;

// Neighbouring rows enclose a limit. A velocity of (1.2, -1.5) dives at about 51 degrees and
// counts as steep, while (1.3, -1.5) at about 49 does not. The slow dive is steeper than both, but
// its speed of 1.82 is too low where 1.92 is enough. Fast lasts while the plane descends and is
// either pushed or quick enough; InflightVeryFast is left only when braking, for Fast at 1.8 and
// for Idle at 1.6.
TEST_F(PassengerFlightTest, SpeedMoodsFollowTheMeanSpeedAfterTheFirstSecond) {
    struct Case {
        const char* what;
        State start;
        Vector2 velocity;
        float acceleration;
        State expected;
    };
    // Active flight speed 1 throughout.
    const Case cases[] = {
        {"top speed", State::InflightIdle, {2.3f, 0}, 0.2f, State::InflightVeryFast},
        {"top speed coasting", State::InflightIdle, {2.3f, 0}, 0.1f, State::InflightIdle},
        {"steep dive", State::InflightIdle, {1.2f, -1.5f}, 0.6f, State::InflightFast},
        {"dive just too flat", State::InflightIdle, {1.3f, -1.5f}, 0.6f, State::InflightIdle},
        {"steep dive slowing down", State::InflightIdle, {1.2f, -1.5f}, 0.5f, State::InflightIdle},
        {"slow steep dive", State::InflightIdle, {0.3f, -1.8f}, 0.6f, State::InflightIdle},
        {"fast to top speed", State::InflightFast, {2.3f, -0.1f}, 0.2f, State::InflightVeryFast},
        {"fast still descending, pushed", State::InflightFast, {0.5f, -0.5f}, 0.01f, State::InflightFast},
        {"fast still descending quickly", State::InflightFast, {1.7f, -0.5f}, 0.0f, State::InflightFast},
        {"fast descending slowly", State::InflightFast, {1.0f, -0.5f}, 0.0f, State::InflightIdle},
        {"fast levelled out", State::InflightFast, {2.0f, 0.0f}, 0.3f, State::InflightIdle},
        {"top speed braking hard", State::InflightVeryFast, {1.6f, 0}, -1.0f, State::InflightIdle},
        {"top speed braking", State::InflightVeryFast, {1.8f, 0}, -1.0f, State::InflightFast},
        {"top speed braking a little", State::InflightVeryFast, {2.0f, 0}, -1.0f, State::InflightVeryFast},
        {"top speed slow but not braking", State::InflightVeryFast, {1.0f, 0}, 0.0f, State::InflightVeryFast},
    };
    Passenger* passenger = MakeLoadedPassenger();
    Plane plane = MakePlane();
    plane.SetActiveFlightSpeed(1.0f);
    for (const Case& c : cases) {
        passenger->SetState(State::InflightWave); // so that the start state is entered anew
        // Velocity and acceleration stay constant for the whole case, so the mean speed settles at
        // the length of the velocity.
        plane.SetVelocity(c.velocity);
        plane.SetAcceleration(c.acceleration);
        passenger->SetState(c.start);
        Step(59); // 59 frames are under a second
        EXPECT_EQ(passenger->State(), c.start) << c.what << ": no switch in the first second";
        EXPECT_EQ(passenger->SpeedTrackingQueue().size(), 20u) << c.what;
        // This makes 62 frames in all, just past the one second during which the state is held.
        Step(3);
        EXPECT_EQ(passenger->State(), c.expected) << c.what;
    }
}

TEST_F(PassengerFlightTest, AStandingPlaneIsNoDiveWhateverTheMeanSpeed) {
    Passenger* passenger = MakeLoadedPassenger();
    Plane plane = MakePlane();
    plane.SetActiveFlightSpeed(1.0f);
    plane.SetAcceleration(0.6f);
    // A level 2.1 is too slow for top speed, which the table above reaches at 2.3, but fast enough
    // for a dive. Only the direction keeps the passenger idle.
    plane.SetVelocity({2.1f, 0});
    Step(61);
    ASSERT_EQ(passenger->State(), State::InflightIdle);
    // The mean of the last speeds still says fast; a velocity of zero length points nowhere, so it is no dive.
    plane.SetVelocity({0, 0});
    Step();
    EXPECT_EQ(passenger->State(), State::InflightIdle);

    passenger->SetState(State::InflightFast);
    plane.SetVelocity({2.1f, -0.5f});
    Step(61);
    ASSERT_EQ(passenger->State(), State::InflightFast);
    // The mean speed is still high and the acceleration still 0.6, either of which would keep Fast
    // going in a descent. The missing downward speed alone has to end it.
    plane.SetVelocity({0, 0});
    Step();
    EXPECT_EQ(passenger->State(), State::InflightIdle) << "a standing plane does not descend";
}

TEST_F(PassengerFlightTest, SteeringKeepsTheIdleTimerRunningOtherwiseThePassengerWavesOrGetsBored) {
    Passenger* passenger = MakeLoadedPassenger(false);
    Plane plane = MakePlane();
    plane.seat->SetPassenger(passenger);
    // Giving the seat a passenger starts a hop; setting the seated state by hand skips it.
    passenger->SetState(State::GroundInflightIdle);
    passenger->SetState(State::InflightIdle);
    ASSERT_GE(StepUntil([&] { return passenger->State() == State::InflightIdle; }, 10), 0);

    plane.SetInUse(true);
    // Ten seconds are longer than the longest wait of 6 s, so a timer that kept running down would
    // end the idling within this loop.
    for (int i = 0; i < 10 * 60; ++i) {
        Step();
        ASSERT_EQ(passenger->State(), State::InflightIdle);
        // Steering keeps pushing the timeout ahead, so at least the shortest wait of 4 s remains,
        // less the one frame that may have passed since it was set.
        ASSERT_GE(passenger->IdleTimeoutTime() - Engine::Time::Time(), 4.0f - 1.0f / 60 - 1e-4f);
    }

    plane.SetInUse(false);
    std::set<State> picks;
    float idleSince = Engine::Time::Time();
    float shortestIdle = 100.0f;
    float lastTimeout = passenger->IdleTimeoutTime();
    // Only the idle frames count towards the 90 s, because the moods are stepped through inside
    // the loop. Even with waits of the full 6 s that gives about 15 picks, enough for both moods
    // to turn up.
    for (int i = 0; i < 90 * 60; ++i) {
        Step();
        // The timer is read right after the step that changed it, so the difference is the whole
        // new wait.
        if (passenger->IdleTimeoutTime() != lastTimeout) {
            // Each new wait is 4 to 6 s.
            const float wait = passenger->IdleTimeoutTime() - Engine::Time::Time();
            EXPECT_GE(wait, 4.0f - 1e-4f);
            EXPECT_LE(wait, 6.0f + 1e-4f);
            lastTimeout = passenger->IdleTimeoutTime();
        }
        if (passenger->State() != State::InflightIdle) {
            picks.insert(passenger->State());
            shortestIdle = std::min(shortestIdle, Engine::Time::Time() - idleSince);
            // The mood is left to run out before idling is timed again. Boredom takes 3 s, so 4 s
            // leave some room.
            ASSERT_GE(StepUntil([&] { return passenger->State() == State::InflightIdle; }, 4 * 60), 0);
            idleSince = Engine::Time::Time();
        }
    }
    EXPECT_EQ(picks, (std::set<State>{State::InflightWave, State::InflightBored}));
    EXPECT_GE(shortestIdle, 4.0f - 1e-3f);
}

TEST_F(PassengerFlightTest, BoredomEndsAfterThreeSecondsOrAtOnceWhenTheChildSteers) {
    Passenger* passenger = MakeLoadedPassenger(false);
    Plane plane = MakePlane();
    plane.seat->SetPassenger(passenger);
    passenger->SetState(State::InflightIdle);
    ASSERT_GE(StepUntil([&] { return passenger->State() == State::InflightIdle; }, 10), 0);

    passenger->SetState(State::InflightBored);
    const int frames = StepUntil([&] { return passenger->State() != State::InflightBored; }, 400);
    // The tolerance is a frame and a half, so 179 to 181 frames pass.
    EXPECT_NEAR(frames / 60.0, 3.0, 1.5 / 60);
    EXPECT_EQ(passenger->State(), State::InflightIdle);

    passenger->SetState(State::InflightBored);
    // Half a second is far from the 3 s limit, so the change in the next frame can only come from
    // the steering.
    Step(30);
    plane.SetInUse(true);
    Step();
    EXPECT_EQ(passenger->State(), State::InflightIdle);
}

TEST_F(PassengerFlightTest, LeanFollowsTheAccelerationWithinItsLimits) {
    struct Case {
        float acceleration;
        bool throttle;
        float angle;
    };
    // Speeding up leans 20 degrees per unit and stops at 20; braking leans 3 degrees per unit and
    // stops at -15. So 0.5 gives 10 and -2.5 gives -7.5. With the throttle on, braking does not
    // lean at all, while speeding up leans as before.
    const Case cases[] = {
        {1.0f, false, 20.0f},   {4.0f, false, 20.0f},   {0.5f, false, 10.0f},
        {-5.0f, false, -15.0f}, {-9.0f, false, -15.0f}, {-2.5f, false, -7.5f},
        {-3.0f, true, 0.0f},    {0.5f, true, 10.0f},    {0.0f, false, 0.0f},
    };
    Passenger* passenger = MakeLoadedPassenger(false); // standing on its button: it leans all the same
    Plane plane = MakePlane();
    for (const Case& c : cases) {
        plane.SetAcceleration(c.acceleration);
        plane.SetThrottle(c.throttle);
        Step(5 * 60);
        EXPECT_NEAR(passenger->LeanAngle(), c.angle, 0.05f) << c.acceleration << (c.throttle ? " throttle" : "");
        // Rotation runs from 0 to 360, so a lean of -15 reads as 345 and is brought back by
        // subtracting 360.
        EXPECT_NEAR(passenger->Rotation() > 180 ? passenger->Rotation() - 360 : passenger->Rotation(), c.angle, 0.05f);
    }

    // Swinging from full braking to full acceleration, the spring overshoots but the lean stops at the limits.
    float lowest = 0.0f, highest = 0.0f;
    for (int i = 0; i < 10 * 60; ++i) {
        // The sign changes once a second, beginning with braking, so the spring swings five times
        // each way.
        plane.SetAcceleration((i / 60) % 2 ? 100.0f : -100.0f);
        Step();
        lowest = std::min(lowest, passenger->LeanAngle());
        highest = std::max(highest, passenger->LeanAngle());
    }
    // The limits are compared exactly, as a clamped value equals its limit.
    EXPECT_EQ(lowest, -15.0f);
    EXPECT_EQ(highest, 20.0f);

    // The last second pushed with +100, so an acceleration remembered from the lost plane would
    // hold the lean near 20 instead of letting it return to 0.
    Engine::Object::DestroyImmediate(plane.controller->GetGameObject());
    Step(5 * 60);
    EXPECT_NEAR(passenger->LeanAngle(), 0.0f, 0.05f) << "upright without a plane";
}

} // namespace
