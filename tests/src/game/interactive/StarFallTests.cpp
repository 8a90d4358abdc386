/*
 * Drives InteractiveObjectStarFallAction frame by frame on a star built in code. Execute launches
 * the star with part of the current plane's velocity plus 4 upwards, gravity slows it, and after a
 * set time or on crossing height 0 it returns to its starting point and grows back. The first step
 * of the routine runs inside Execute, so expectations count one step more than the frames passed
 * to Step. The last test gives the star a trail and a particle prefab and looks at the burst that
 * Execute spawns.
 */
#include "InteractiveTest.h"

#include "src/game/flying/trails/FlightTrailRenderer.h"
#include "src/game/interactive/InteractiveObjectStarFallAction.h"

#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

namespace {

using namespace InteractiveTest;
using namespace Aerivo::Interactive;

class StarFallTest : public InteractiveTest::InteractiveTest {
public:
    // The position is set before the component is added, and the frame stepped afterwards lets the
    // component start, so its home is already this position when a test calls Execute.
    InteractiveObjectStarFallAction* MakeStar(Vector3 position) {
        GameObject* object = GameObject::Create("Star");
        object->GetTransform()->SetPosition(position);
        auto* star = object->AddComponent<InteractiveObjectStarFallAction>();
        Step();
        return star;
    }
};

TEST_F(StarFallTest, TheStarLeavesWithAShareOfThePlanesVelocityAndFourUp) {
    struct Case {
        bool withPlane;
        Engine::Vector2 planeVelocity;
        Vector3 expected;
    };
    // A plane speed of 10 gives 24.3, a factor of 2.43 along x, while the 4 upwards is there even
    // for a plane at rest. The third case keeps the velocity of 10 but resigns the plane as
    // current, and nothing is passed on.
    for (const Case& c :
         {Case{true, {10, 0}, {24.3f, 4, 0}}, Case{true, {0, 0}, {0, 4, 0}}, Case{false, {10, 0}, {0, 4, 0}}}) {
        if (c.withPlane)
            PlaneController::MakeCurrent(plane);
        else
            PlaneController::ResignCurrent(plane);
        plane->SetActualVelocity(c.planeVelocity);
        InteractiveObjectStarFallAction* star = MakeStar({0, 10, 0});
        star->Execute(plane);
        // The routine's first step ran at once: one frame of gravity on the launch.
        const Vector3 v = star->Velocity();
        EXPECT_NEAR(v.x, c.expected.x, 1e-4f) << c.withPlane;
        // One frame of gravity is 0.981 / 60, about 0.016, so the expected upward speed is about
        // 3.984 and not 4.
        EXPECT_NEAR(v.y, c.expected.y - 0.981f / 60, 1e-4f) << c.withPlane;
        Engine::Object::Destroy(star->GetGameObject());
    }
}

TEST_F(StarFallTest, ItFallsForTheResetTimeThenRegrowsAtHomeToExactlyFullSize) {
    plane->SetActualVelocity({});
    InteractiveObjectStarFallAction* star = MakeStar({2, 10, 0});
    EXPECT_EQ(star->OriginalPosition(), Vector3(2, 10, 0));
    star->Execute();
    // Together with the step inside Execute this makes 31 steps: 4 - 0.981 * 31 / 60 is about
    // 3.49, and the star has climbed roughly 1.9 from height 10.
    Step(30);
    EXPECT_NEAR(star->Velocity().y, 4 - 0.981f * 31 / 60, 1e-3f) << "slowing by about 0.98 per second";
    EXPECT_GT(star->GetTransform()->Position().y, 11.5f);
    // That brings the total to 88 steps, just past the 86 of the fall. The star is therefore home
    // but still partly grown, which the two bounds on its scale rely on.
    Step(57); // 1.43 s is 86 frames
    EXPECT_EQ(star->GetTransform()->Position(), Vector3(2, 10, 0)) << "back home";
    const float growing = star->GetTransform()->LocalScale().x;
    EXPECT_LT(growing, 1);
    EXPECT_GT(growing, 0);
    Step(60);
    EXPECT_EQ(star->GetTransform()->LocalScale(), Vector3::One()) << "exactly full size, not above";
    EXPECT_EQ(star->RunningRoutineCount(), 0u);
}

TEST_F(StarFallTest, AStarAtOrBelowHeightZeroNeverFalls) {
    for (float height : {0.0f, -3.0f}) {
        InteractiveObjectStarFallAction* star = MakeStar({1, height, 0});
        star->Execute();
        EXPECT_EQ(star->GetTransform()->Position(), Vector3(1, height, 0));
        // No frame is stepped after Execute, so this is the growth of one step, 3 * 5 / 60 = 0.25.
        // A star that had begun to fall would still be at full size.
        EXPECT_NEAR(star->GetTransform()->LocalScale().x, 3 * 5.0f / 60, 1e-5f) << "it regrows at once";
        Engine::Object::Destroy(star->GetGameObject());
    }
}

TEST_F(StarFallTest, AFallCrossingHeightZeroEndsThereAndAStartMidFallBeginsAgain) {
    plane->SetActualVelocity({0, -20});
    InteractiveObjectStarFallAction* star = MakeStar({0, 0.5f, 0});
    // With a factor of 1 the launch speed is 4 - 20 = -16, about 0.27 a frame. From height 0.5 the
    // star is below 0 on its second step, long before the fall time is over.
    star->SetPlaneVelocityTransferPercent(1);
    star->Execute();
    Step(3);
    EXPECT_EQ(star->GetTransform()->Position(), Vector3(0, 0.5f, 0)) << "the return began below height 0";

    plane->SetActualVelocity({});
    InteractiveObjectStarFallAction* other = MakeStar({0, 10, 0});
    other->Execute();
    Step(10);
    const Vector3 midFall = other->GetTransform()->Position();
    // The second Execute replaces the running fall: the speed is back at the launch value less one
    // frame of gravity, and one routine is left running. Two routines would move the star twice a
    // frame.
    other->Execute();
    EXPECT_EQ(other->GetTransform()->LocalScale(), Vector3::One());
    EXPECT_NEAR(other->Velocity().y, 4 - 0.981f / 60, 1e-4f) << "a new fall from where it was";
    EXPECT_GT(other->GetTransform()->Position().y, midFall.y);
    EXPECT_EQ(other->RunningRoutineCount(), 1u);
}

TEST_F(StarFallTest, TheBurstTakesTheParticleColourAtTheStarAndTheTrailIsCleared) {
    // The template sits under an inactive holder, so only the burst shown is found by name.
    GameObject* templates = GameObject::Create("Templates");
    templates->SetActive(false);
    GameObject* burst = GameObject::Create("Burst");
    burst->GetTransform()->SetParent(templates->GetTransform(), false);
    burst->AddComponent<Engine::ParticleSystem>();
    GameObject* object = GameObject::Create("Star");
    object->GetTransform()->SetPosition({3, 4, 0});
    auto* trail = object->AddComponent<Aerivo::Flying::Trails::FlightTrailRenderer>();
    auto* star = object->AddComponent<InteractiveObjectStarFallAction>();
    star->SetImpactParticlePrefab(Shared(burst));
    star->SetParticleColor(Engine::Color(1, 0.5f, 0, 1));
    Step();
    EXPECT_EQ(star->Trail(), trail);
    star->Execute();
    auto* shown = Engine::Object::FindObjectOfType<Engine::ParticleSystem>();
    ASSERT_NE(shown, nullptr);
    // The search has to return a spawned copy. If it found the template itself, the colour checks
    // below would prove nothing.
    ASSERT_NE(shown->GetGameObject(), burst);
    EXPECT_EQ(shown->GetTransform()->Position(), Vector3(3, 4, 0));
    // Without a parent the burst stays where the star was hit and does not follow the star as it
    // falls.
    EXPECT_EQ(shown->GetTransform()->Parent(), nullptr);
    EXPECT_EQ(shown->Main().startColor, Engine::Color(1, 0.5f, 0, 1));
    EXPECT_EQ(burst->GetComponent<Engine::ParticleSystem>()->Main().startColor, Engine::Color::White())
        << "the template keeps its own";
}

} // namespace
