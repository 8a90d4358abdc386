/*
 * Checks an object that flies at the plane: how it aims, how long it cruises, how it brakes, and
 * how it copes with a moving world. Its flight begins with OnTravelSpawned, which sets the
 * velocity at once, and then advances frame by frame through Step. A start through Execute cuts
 * the cruise short and goes straight to braking.
 */
#include "TravelSpawnedTest.h"

#include "src/game/interactive/InteractiveObjectInterceptor.h"

#include "engine/core/math/Quaternion.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace TravelSpawnedTest;
using Aerivo::Interactive::InteractiveObjectInterceptor;
using Space = Engine::Transform::Space;

// An interceptor at the origin under a tile; the plane rests 10 units to its right.
class InterceptorTest : public TravelSpawnedTest::TravelSpawnedTest {
public:
    InteractiveObjectInterceptor* interceptor = nullptr;

    void SetUp() override {
        TravelSpawnedTest::SetUp();
        // The plane is placed before the interceptor is spawned, because the aim is computed from
        // its position when the flight begins.
        PutPlane(10.0f);
        GameObject* object = GameObject::Create("Interceptor");
        object->GetTransform()->SetParent(Tile(), false);
        interceptor = object->AddComponent<InteractiveObjectInterceptor>();
    }
    float Speed() const { return interceptor->Velocity().Magnitude(); }
    // Frames until the flight ends (the interceptor no longer moves), at most `limit`.
    int FramesUntilStopped(int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            const Vector2 before = interceptor->Position();
            Step();
            if (interceptor->Position() == before) return frame;
        }
        return limit + 1;
    }
};

TEST_F(InterceptorTest, TheFirstVelocityReachesTheAimPointWhereThePlaneWillBe) {
    Engine::Transform* scene = SceneAboveTile();
    GameObject* visuals = GameObject::Create("Visuals");
    visuals->GetTransform()->SetParent(plane->GetTransform(), false);
    struct Case {
        Space space;
        Vector2 planeVelocity;
        bool rolled;
        Vector2 first;
    };
    // The plane is 10 units to the right, the aim point 2 below it and the flight takes one
    // second, giving (10, -2). A plane moving at 8 adds its velocity, giving 18. Rolling the
    // visuals by 180 degrees flips the offset to +2, but just in Self space.
    const Case cases[] = {
        {Space::World, {0, 0}, false, {10, -2}}, {Space::World, {8, 0}, false, {18, -2}},
        {Space::World, {0, 0}, true, {10, -2}},  {Space::Self, {0, 0}, false, {10, -2}},
        {Space::Self, {0, 0}, true, {10, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.space == Space::Self ? "Self" : "World") << " v " << c.planeVelocity.x
                                        << (c.rolled ? " rolled" : ""));
        plane->SetActualVelocity(c.planeVelocity);
        visuals->GetTransform()->SetLocalRotation(c.rolled ? Engine::Quaternion::Euler(180, 0, 0)
                                                           : Engine::Quaternion::Identity());
        plane->SetVisualsTransform(visuals->GetTransform());
        // Back to the origin, since the expected velocities assume that start. The routines are
        // stopped at the end of the case so that two flights never overlap.
        interceptor->GetTransform()->SetPosition({0, 0, 0});
        interceptor->SetTargetSpace(c.space);
        interceptor->OnTravelSpawned(controller, &config);
        EXPECT_NEAR(interceptor->Velocity().x, c.first.x, 1e-4f);
        EXPECT_NEAR(interceptor->Velocity().y, c.first.y, 1e-4f);
        interceptor->StopAllRoutines();
    }
    EXPECT_EQ(interceptor->GetTransform()->Parent(), scene) << "it left its tile for the top of the hierarchy";
}

TEST_F(InterceptorTest, AimingIsAPureFunctionWithAShortestTime) {
    struct Case {
        Vector2 from, to, targetVelocity;
        float time;
        Vector2 velocity;
    };
    // Velocity is distance over time plus the target's own: (5 - 1) / 2 + 2 = 4. Times of 0 and -1
    // are raised to 0.01, so a distance of 1 yields 100, and 103 with a target speed of 3.
    const Case cases[] = {
        {{0, 0}, {10, -2}, {0, 0}, 1.0f, {10, -2}},
        {{1, 1}, {5, 1}, {2, 0}, 2.0f, {4, 0}},
        {{0, 0}, {1, 0}, {0, 0}, 0.0f, {100, 0}},
        {{0, 0}, {1, 0}, {3, 0}, -1.0f, {103, 0}},
    };
    for (const Case& c : cases) {
        const Vector2 v = InteractiveObjectInterceptor::CalcInterceptVelocity(c.from, c.to, c.targetVelocity, c.time);
        EXPECT_NEAR(v.x, c.velocity.x, 1e-3f) << c.time;
        EXPECT_NEAR(v.y, c.velocity.y, 1e-3f) << c.time;
    }
}

TEST_F(InterceptorTest, ItCruisesItsTimeThenBrakesByAFactorPerFrameUntilBelowATenth) {
    interceptor->OnTravelSpawned(controller, &config);
    const float cruise = Speed();
    Step(58);
    EXPECT_NEAR(Speed(), cruise, 1e-4f) << "still cruising before its second is up";
    // Spawning already makes the first move, so 58 further frames add up to 59.
    EXPECT_NEAR(interceptor->Position().x, 10.0f * 59.0f / 60.0f, 1e-3f);
    Step(2);
    float previous = Speed();
    ASSERT_LT(previous, cruise) << "braking once the second is up";
    int frames = 0;
    // From about 10.2 down to 0.1 at a factor of 0.917 takes some 54 frames; the cap just keeps a
    // flight that never slows from hanging the test.
    while (Speed() >= 0.1f && frames < 1000) {
        Step();
        ++frames;
        EXPECT_NEAR(Speed() / previous, 1.0f - 5.0f / 60.0f, 1e-4f);
        previous = Speed();
    }
    EXPECT_LT(Speed(), 0.1f);
    const Vector2 stopped = interceptor->Position();
    Step(5);
    EXPECT_EQ(interceptor->Position(), stopped) << "the flight has ended";
}

TEST_F(InterceptorTest, AStartMakesItBrakeAtOnceAndStopWellShortOfThePlane) {
    interceptor->OnTravelSpawned(controller, &config);
    Step();
    const float cruise = Speed();
    interceptor->Execute(plane);
    EXPECT_TRUE(interceptor->WasTriggered());
    Step();
    EXPECT_NEAR(Speed(), cruise * (1.0f - 5.0f / 60.0f), 1e-4f);
    EXPECT_LT(FramesUntilStopped(200), 200);
    // Two cruising frames and the shrinking steps after them add up to a little over 2 units, far
    // from the plane at 10.
    EXPECT_LT(interceptor->Position().x, 3.0f);
}

TEST_F(InterceptorTest, WithoutAPlaneItDoesNotFly) {
    // The plane must be gone before the spawn call, which is where the aim is taken.
    Engine::Object::DestroyImmediate(plane->GetGameObject());
    interceptor->GetTransform()->SetPosition({1, 2, 3});
    interceptor->OnTravelSpawned(controller, &config);
    Step(3);
    EXPECT_EQ(interceptor->Velocity(), Vector2(0, 0));
    EXPECT_EQ(interceptor->GetTransform()->Position(), Vector3(1, 2, 3));
    EXPECT_FALSE(interceptor->CanBeDistanceCulled()) << "the travel spawner's own rule";
}

TEST_F(InterceptorTest, ItFollowsTheWorldsShiftsItself) {
    interceptor->GetTransform()->SetPosition({1, 2, 3});
    interceptor->Shift({-4, 0.5f});
    EXPECT_EQ(interceptor->GetTransform()->Position(), Vector3(-3, 2.5f, 3));
    interceptor->PreShift();
    interceptor->GetTransform()->SetPosition({0, 2.5f, 3});
    interceptor->PostShift();
    // Between the two calls x went from -3 to 0. PostShift applies that change of 3 once more,
    // giving 3.
    EXPECT_EQ(interceptor->GetTransform()->Position(), Vector3(3, 2.5f, 3));
}

} // namespace
