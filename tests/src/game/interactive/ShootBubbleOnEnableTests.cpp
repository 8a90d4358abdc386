/*
 * Checks the launch of a bubble when it is enabled and the short life of a sparkle. Launches are
 * held to bounds of force and angle over twenty shots with the plane's speed added and twenty
 * without. The sparkle is followed from its first damped step until it switches itself off.
 */
#include "InteractiveTest.h"

#include "src/game/interactive/BubblePlaneController.h"
#include "src/game/interactive/ProjectileBubble.h"
#include "src/game/interactive/ShootBubbleOnEnable.h"

#include <cmath>

namespace {

using namespace InteractiveTest;
using Aerivo::Interactive::BubblePlaneController;
using Aerivo::Interactive::ProjectileBubble;
using Aerivo::Interactive::ShootBubbleOnEnable;
using BubbleState = BubblePlaneController::BubblePlaneControllerState;

class ShootBubbleTest : public InteractiveTest::InteractiveTest {};

TEST_F(ShootBubbleTest, AnEnabledBubbleIsShotWithinTheAngleAndForceAndTakesThePlanesSpeedAlongX) {
    plane->SetActualVelocity({6, 4});
    for (bool addPlane : {true, false}) {
        for (int shot = 0; shot < 20; ++shot) {
            GameObject* object = MakeTriggerObject("Bubble");
            // The object is off while it is put together, because the shot happens on enabling and
            // must find the plane setting already made.
            object->SetActive(false);
            auto* bubble = object->AddComponent<BubblePlaneController>();
            object->AddComponent<ShootBubbleOnEnable>()->SetAddPlaneVelocity(addPlane);
            object->SetActive(true);
            ASSERT_EQ(bubble->State(), BubbleState::Launched) << "straight from Unknown";
            // Only the plane's 6 along x is taken off. If its 4 along y were added too, the force
            // and angle bounds would catch it.
            const Engine::Vector2 own = bubble->Velocity() - Engine::Vector2(addPlane ? 6.0f : 0.0f, 0.0f);
            const float force = own.Magnitude();
            EXPECT_GE(force, 1.0f - 1e-4f);
            EXPECT_LE(force, 5.0f + 1e-4f);
            // The angle is measured from straight up: a velocity of (0, 3) gives 0 degrees, and
            // (3, 3) gives 45, which is too far.
            EXPECT_LE(std::fabs(std::atan2(-own.x, own.y)) * 180.0f / 3.14159265f, 40.0f + 1e-3f) << "off the vertical";
            GameObject::DestroyImmediate(object);
        }
    }
}

TEST_F(ShootBubbleTest, ASparkleJittersAboutAndGoesOutAfterItsLifetime) {
    GameObject* object = GameObject::Create("Sparkle");
    auto* sparkle = object->AddComponent<ProjectileBubble>();
    const float speed = sparkle->Velocity().Magnitude();
    EXPECT_GT(speed, 0.0f);
    // Each axis stays within 0.1, so the longest velocity is the diagonal, about 0.141.
    EXPECT_LE(speed, 0.1f * std::sqrt(2.0f) + 1e-5f);
    const Engine::Vector3 start = object->GetTransform()->Position();
    const Engine::Vector3 velocity = sparkle->Velocity();
    Step();
    const Engine::Vector3 moved = object->GetTransform()->Position() - start;
    EXPECT_NEAR(moved.x, velocity.x * 0.9f, 1e-5f) << "damped, then moved, per frame";
    EXPECT_NEAR(moved.y, velocity.y * 0.9f, 1e-5f);
    // The sparkle must still be on after 111 frames and off after 131, which puts its end between
    // about 1.85 and 2.18 s.
    Step(110);
    EXPECT_TRUE(object->ActiveSelf());
    Step(20);
    EXPECT_FALSE(object->ActiveSelf());
}

} // namespace
