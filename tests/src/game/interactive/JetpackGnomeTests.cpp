/*
 * Flies a gnome through stepped frames and checks its speed, heading and state against worked-out
 * values. It cruises on a weave at up to 4 units per second, swerves at 12 when the plane is near
 * or heading for it, and flies two loops when started. The tests place the plane, step, and then
 * read the gnome's targets, which change at once, or its velocity and heading, which follow
 * gradually. Timing rests on frames of 1/60 s, so the tolerances are often given in frames. The
 * last test covers moving the gnome together with its trail when the world shifts.
 */
#include "FlyerTest.h"

#include "src/game/flying/trails/FlightTrailRenderer.h"
#include "src/game/interactive/JetpackGnome.h"
#include "src/utils/MathUtil.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using Aerivo::Interactive::JetpackGnome;
using FlyerTest::GameObject;
using FlyerTest::Vector2;
using FlyerTest::Vector3;
using GnomeState = JetpackGnome::JetpackGnomeState;

class JetpackGnomeTest : public FlyerTest::FlyerTest {
public:
    JetpackGnome* gnome = nullptr;

    void MakeGnome(float z = 0) {
        gnome = MakeFlyer<JetpackGnome>("Gnome", {0, 10}, z);
        Step();
    }
    // Wrapped, so that a dip below level reads as a small negative angle and full turns drop out;
    // the comparisons with -10 and -15 depend on it.
    float Heading() { return PelkUtils::MathUtil::WrappedAngle(gnome->Rotation()); }
};

TEST_F(JetpackGnomeTest, FromRestItCruisesFromHalfItsSpeedTowardFullAlongAGentleWeave) {
    MakeGnome();
    EXPECT_EQ(gnome->State(), GnomeState::Normal);
    // MakeGnome has already stepped one frame, so the speed is the floor of 2 plus one step of the
    // approach: 2 + 2 * 0.025 = 2.05.
    EXPECT_NEAR(gnome->Velocity().Magnitude(), 2 + 2 * 1.5f / 60, 1e-4f) << "the floor of half the speed";
    struct Case {
        int frames;
        float speed;
    };
    // s' = s + (4 - s) * 1.5 dt: the gap to 4 shrinks by 2.5 % a frame.
    for (const Case& c : {Case{59, 4 - 2 * std::pow(0.975f, 60.0f)}, Case{120, 4 - 2 * std::pow(0.975f, 180.0f)}}) {
        // The frame from MakeGnome counts too: 1 + 59 = 60 frames give about 3.56, and 120 more
        // make 180 and about 3.98.
        Step(c.frames);
        EXPECT_NEAR(gnome->Velocity().Magnitude(), c.speed, 1e-3f);
    }
    float low = 0, high = 0;
    // Four seconds are long enough for the weave to reach both of its extremes, which must lie
    // between 10 and 15 degrees on either side of level.
    for (int i = 0; i < 240; ++i) {
        Step();
        low = std::min(low, Heading());
        high = std::max(high, Heading());
        const Vector3 right = gnome->Transform()->Right();
        EXPECT_NEAR(Vector2::Angle(gnome->Velocity(), {right.x, right.y}), 0, 0.1f) << "it flies along its nose";
    }
    EXPECT_GT(high, 10);
    EXPECT_LT(high, 15);
    EXPECT_LT(low, -10);
    EXPECT_GT(low, -15);
}

TEST_F(JetpackGnomeTest, ThePlaneWithinTwoUnitsMakesItSwerveAwayFromTheNearerOfThePlanesPathAndBody) {
    struct Case {
        std::string name;
        Vector2 plane, velocity;
        float angle;
    };
    // The gnome at (0, 10). Beside it, climbing: the body's edge (-1.4, 10) is nearer than the path x = -1.9.
    // Below and behind, flying level: the path y = 9.5 is nearer than the body's corner (-1.3, 10).
    const Case cases[] = {{"body", {-1.9f, 10}, {0, 10}, 0}, {"path", {-1.8f, 9.5f}, {10, 0}, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh world, as the gnome's speed, heading and swerve limit would
        // carry over. The framework's own TearDown then closes the last one.
        TearDown();
        SetUp();
        MakeGnome();
        // The plane keeps its place beside the gnome.
        for (int i = 0; i < 30; ++i) {
            // The case gives the plane's place for a gnome at (0, 10), so subtracting that point
            // leaves the offset to the gnome. It is applied anew in each frame because the gnome
            // moves.
            Place(gnome->Position() + c.plane - Vector2(0, 10), c.velocity);
            Step();
            ASSERT_EQ(gnome->TargetSpeed(), 12);
            if (i == 0) {
                EXPECT_NEAR(gnome->TargetAngle(), c.angle, 0.5f);
            }
        }
        // Cruising approaches 4 and does not go beyond it, so more than 6 can only come from the
        // swerve.
        EXPECT_GT(gnome->Velocity().Magnitude(), 6) << "faster than cruising";
        EXPECT_NEAR(Heading(), c.angle, 10);

        Place({-50, 10}, c.velocity);
        // The clock still shows the last frame in which the plane was close, and the 0.05 s of
        // further swerving count from there.
        const float left = Engine::Time::Time();
        Step(2);
        EXPECT_EQ(gnome->TargetSpeed(), 12) << "still swerving 0.033 s later";
        EXPECT_NEAR(gnome->ResumeNormalFlightAfter(), left + 0.05f, 1e-4f);
        // Four frames make 0.067 s, past the limit. The check skips the third frame, which falls
        // right on 0.05 s, where rounding would decide.
        Step(2);
        EXPECT_EQ(gnome->TargetSpeed(), 4) << "cruising again after 0.05 s";
    }
}

TEST_F(JetpackGnomeTest, ItSwervesWhenItsBodyLiesOnThePlanesNextSecondOfFlightAtItsDepth) {
    struct Case {
        std::string name;
        float distance, speed;
        int blockers;
        float blockerZ;
        bool swerves;
    };
    // Blockers: 1 x 1 bodies on the plane's line between it and the gnome; the path test sees five hits.
    const Case cases[] = {
        {"10 ahead at 12 per second", 10, 12, 0, 0, true}, {"13 ahead at 12 per second", 13, 12, 0, 0, false},
        {"at rest 10 ahead", 10, 0, 0, 0, false},          {"behind four bodies", 10, 12, 4, 0, true},
        {"behind five bodies", 10, 12, 5, 0, false},       {"behind five bodies at another depth", 10, 12, 5, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        for (int i = 0; i < c.blockers; ++i) {
            GameObject* blocker = GameObject::Create("Blocker");
            // The blockers stand at x = -8, -6.5, -5, -3.5 and -2, clear of the plane at -10 and
            // of each other. Four leave the fifth hit for the gnome; five use up all the hits
            // before it. At another depth they use up none.
            blocker->GetTransform()->SetPosition({-8.0f + 1.5f * static_cast<float>(i), 10, c.blockerZ});
            blocker->AddComponent<Engine::BoxCollider2D>();
        }
        MakeGnome();
        // At least 10 units apart, the rule for a plane within two units plays no part. At 12 per
        // second the next second reaches x = 2 from -10, past the gnome, but only x = -1 from -13,
        // short of it.
        Place({-c.distance, 10}, {c.speed, 0});
        Step();
        EXPECT_EQ(gnome->TargetSpeed(), c.swerves ? 12 : 4);
        EXPECT_EQ(gnome->ResumeNormalFlightAfter() > Engine::Time::Time(), c.swerves);
    }
}

TEST_F(JetpackGnomeTest, AStartFliesExactlyTwoLoopsInTwoSecondsEvenIfStartedAgainOrWhileSwerving) {
    MakeGnome();
    Place({-1.5f, 10}, {0, 10}); // close by: swerving
    Step();
    const float before = gnome->TargetAngle();
    // The loop is started after one more step, so its start time is one frame ahead of the present
    // clock.
    const float start = Engine::Time::Time() + 1.0f / 60;
    Step();
    gnome->Execute(plane);
    EXPECT_EQ(gnome->State(), GnomeState::Loop);
    EXPECT_EQ(gnome->TargetSpeed(), 12);
    // Half way through the two seconds, where a renewed start would visibly move the start time.
    Step(60);
    gnome->Execute();
    gnome->OnTap();
    EXPECT_NEAR(gnome->StateStartTime(), start, 1e-4f) << "a start during a loop does not lengthen it";
    while (gnome->State() == GnomeState::Loop)
        Step();
    EXPECT_NEAR(Engine::Time::Time() - start, 2, 1.5f / 60);
    // Two turns in two seconds are 6 degrees a frame, so the tolerance of 6.5 allows for the one
    // frame in which the end is noticed.
    EXPECT_NEAR(gnome->TargetAngle() - before, 720, 6.5f) << "the swerve does not interrupt the loop";
    EXPECT_NEAR(gnome->StateStartTime(), Engine::Time::Time(), 1e-4f) << "the weave starts again";
}

TEST_F(JetpackGnomeTest, AShiftMovesTheGnomeAndItsTrailsPoints) {
    // Made without MakeGnome, which steps a frame: the jet with its trail has to hang under the
    // gnome before the first frame for Trail() to return it.
    gnome = MakeFlyer<JetpackGnome>("Gnome", {0, 10});
    GameObject* jet = GameObject::Create("Jet");
    jet->GetTransform()->SetParent(gnome->GetTransform(), false);
    auto* trail = jet->AddComponent<Aerivo::Flying::Trails::FlightTrailRenderer>();
    Step();
    ASSERT_EQ(gnome->Trail(), trail);
    trail->Init();
    // Gives the trail a stored point, so the test can see that points already laid down move too.
    trail->AddNewPoint();
    const Vector3 point = trail->LastPointPosition();
    const Vector3 at = gnome->Transform()->Position();
    gnome->Shift({3, -1});
    EXPECT_EQ(gnome->Transform()->Position(), at + Vector3(3, -1, 0));
    EXPECT_EQ(trail->LastPointPosition(), point + Vector3(3, -1, 0));
    EXPECT_EQ(jet->GetTransform()->Position(), at + Vector3(3, -1, 0)) << "the trail moves once, with the gnome";

    // A jump of a transform above: the gnome goes along, then once more by the same amount.
    GameObject* world = GameObject::Create("World");
    GameObject* tile = GameObject::Create("Tile");
    tile->GetTransform()->SetParent(world->GetTransform());
    gnome->Transform()->SetParent(tile->GetTransform(), true);
    gnome->PreShift();
    tile->GetTransform()->SetPosition({2, 0, 0});
    gnome->PostShift();
    // The 7 is made up of 3 from Shift, 2 from being carried by the tile and 2 from PostShift.
    EXPECT_EQ(gnome->Transform()->Position(), at + Vector3(7, -1, 0));
    // Called with nulls, it still moves the gnome from the tile to the world object and keeps its
    // place in the world.
    gnome->OnTravelSpawned(nullptr, nullptr);
    EXPECT_EQ(gnome->Transform()->Parent(), world->GetTransform()) << "straight under the top of its hierarchy";
    EXPECT_EQ(gnome->Transform()->Position(), at + Vector3(7, -1, 0));
}

} // namespace
