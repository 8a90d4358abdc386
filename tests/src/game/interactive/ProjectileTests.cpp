/*
 * Tests projectiles that fly, fall, bounce and spin. Each is built inactive by MakeProjectile,
 * given its components and settings and then activated, because enabling is when the shot angle,
 * the start velocity and the scale are set. Contacts come from Touch or from placing the plane
 * directly. Where ProjectileFall and ProjectileFallBounce share an object, the first holds the
 * velocity and the second rewrites it on contact. Projectile speeds are distances per frame,
 * unlike the plane's velocity, which is per second.
 */
#include "InteractiveTest.h"

#include "src/game/interactive/ProjectileConstantSpeed.h"
#include "src/game/interactive/ProjectileFall.h"
#include "src/game/interactive/ProjectileFallBounce.h"
#include "src/game/interactive/ProjectileRotator.h"

#include "engine/physics2d/CircleCollider2D.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace InteractiveTest;
using namespace Aerivo::Interactive;

class ProjectileTest : public InteractiveTest::InteractiveTest {
public:
    // An inactive object at position with a unit trigger circle, so components can be set before it is enabled.
    GameObject* MakeProjectile(Vector3 position) {
        GameObject* object = GameObject::Create("Projectile");
        object->SetActive(false);
        object->GetTransform()->SetPosition(position);
        auto* circle = object->AddComponent<Engine::CircleCollider2D>();
        circle->SetIsTrigger(true);
        return object;
    }
    // Puts the plane's centre at (x, y) for two frames, then far away for two.
    void Touch(float x, float y) {
        plane->GetTransform()->SetPosition({x, y, 0});
        Step(2);
        Away();
    }
};

TEST_F(ProjectileTest, AConstantSpeedProjectileFliesDownItsUpAxisAndGoesBelowMinusOne) {
    GameObject* drop = MakeProjectile({0, 0, 0});
    auto* projectile = drop->AddComponent<ProjectileConstantSpeed>();
    // Set before activation, since the angle is drawn on enabling. Zero makes the path vertical,
    // so the x check below can expect no drift.
    projectile->SetShootRandomAngle(0);
    drop->SetActive(true);
    Step();
    EXPECT_NEAR(drop->GetTransform()->Position().y, -0.1f, 1e-5f) << "straight down by 0.1 per frame";
    EXPECT_NEAR(drop->GetTransform()->Position().x, 0, 1e-5f);

    // Exact steps: at -1 it stays, below it goes.
    projectile->SetSpeed(0.45f);
    // Twice 0.45 from -0.1 reaches -1, compared with a small tolerance. The second run uses 0.5,
    // which a float holds exactly, so there the limit can be compared with plain equality.
    drop->GetTransform()->SetPosition({0, -0.1f, 0});
    Step(2);
    EXPECT_NEAR(drop->GetTransform()->Position().y, -1.0f, 1e-6f);
    projectile->SetSpeed(0.5f);
    drop->GetTransform()->SetPosition({0, -0.5f, 0});
    Step();
    EXPECT_EQ(drop->GetTransform()->Position().y, -1.0f);
    EXPECT_TRUE(drop->ActiveSelf()) << "exactly -1 keeps it";
    // This step moves it to -1.5 and it goes within the same frame, so the limit is tested after
    // the move. Testing before it would still see -1 and keep the projectile for another frame.
    Step();
    EXPECT_FALSE(drop->ActiveSelf());
}

TEST_F(ProjectileTest, TheShotSpreadsWithinTheRandomAngleAroundStraightDown) {
    GameObject* drop = MakeProjectile({0, 0, 0});
    drop->AddComponent<ProjectileConstantSpeed>()->SetShootRandomAngle(30);
    float widest = 0;
    // Every activation draws a new angle. For a straight shot the up axis points down, so the
    // angle is measured from -y: an up of (0, -1) gives 0 degrees and (0.5, -0.866) gives 30.
    for (int shot = 0; shot < 40; ++shot) {
        drop->SetActive(true);
        const Vector3 up = drop->GetTransform()->Up();
        const float angle = std::atan2(std::abs(up.x), -up.y) * 57.29578f;
        EXPECT_LE(angle, 30.001f);
        EXPECT_NEAR(up.z, 0, 1e-5f);
        widest = std::max(widest, angle);
        drop->SetActive(false);
    }
    // Forty draws make a miss practically impossible: with an even spread over 30 degrees, the
    // chance that all stay within 10 is (1/3)^40.
    EXPECT_GT(widest, 10) << "the angle is drawn, not fixed";
}

TEST_F(ProjectileTest, TheLifeTimeRoutineDeactivatesAfterItsSeconds) {
    GameObject* drop = MakeProjectile({0, 100, 0});
    auto* projectile = drop->AddComponent<ProjectileConstantSpeed>();
    // Without speed it cannot sink below the height limit, so only the routine is left to switch
    // it off.
    projectile->SetSpeed(0);
    projectile->SetLifeTime(0.5f);
    drop->SetActive(true);
    Step(60);
    EXPECT_TRUE(drop->ActiveSelf()) << "nothing starts it by itself";
    // The 0.5 s are 30 frames counted from here, not from activation: it is still active after 25
    // and gone after 35.
    projectile->StartRoutine(projectile->AutoDeactivateUpdate());
    Step(25);
    EXPECT_TRUE(drop->ActiveSelf());
    Step(10);
    EXPECT_FALSE(drop->ActiveSelf());
}

TEST_F(ProjectileTest, AFallingProjectileGainsScaledGravityPerFrameAndLosesItsDrag) {
    GameObject* fruit = MakeProjectile({0, 50, 0});
    auto* fall = fruit->AddComponent<ProjectileFall>();
    fruit->SetActive(true);
    Step();
    // Gravity of 9.81, scaled by 0.05, adds this much to the velocity in a frame. It is added
    // before the move, so the first frame covers one share and the second two, which makes the 3
    // in the position check; moving first would give only 1.
    const float perFrame = 9.81f * 0.05f / 60.0f; // about 0.0082
    EXPECT_NEAR(fall->Velocity().y, -perFrame, 1e-6f);
    Step();
    EXPECT_NEAR(fall->Velocity().y, -2 * perFrame, 1e-6f);
    EXPECT_NEAR(fruit->GetTransform()->Position().y, 50 - 3 * perFrame, 1e-5f) << "moved by its velocity per frame";

    // With gravity off, drag acts alone: 0.5 takes half of 0.4 in one frame and leaves 0.2.
    fall->SetGravityScale(0);
    fall->SetDrag(0.5f);
    EXPECT_FLOAT_EQ(fall->Drag(), 0.5f);
    fall->SetVelocity({0.4f, 0, 0});
    Step();
    EXPECT_NEAR(fall->Velocity().x, 0.2f, 1e-6f);
}

TEST_F(ProjectileTest, ItStretchesWithItsVerticalSpeedKeepingItsArea) {
    GameObject* fruit = MakeProjectile({0, 50, 0});
    auto* fall = fruit->AddComponent<ProjectileFall>();
    fall->SetStretchAsItFalls(true);
    fall->SetGravityScale(0);
    fruit->SetActive(true);
    struct Case {
        float vy, sx, sy;
    };
    // The width is 1 - |vy| / 2 but at least 0.3, and the height is its inverse, so their product
    // stays 1. A speed of -1 gives 0.5 and 2; at 1.8 the formula would give 0.1, so the limit of
    // 0.3 applies. Rising and falling stretch alike.
    for (const Case& c : {Case{0, 1, 1}, Case{-1, 0.5f, 2}, Case{-1.4f, 0.3f, 3.3333f}, Case{1.8f, 0.3f, 3.3333f}}) {
        fall->SetVelocity({0, c.vy, 0});
        Step();
        const Vector3 scale = fruit->GetTransform()->LocalScale();
        EXPECT_NEAR(scale.x, c.sx, 1e-4f) << c.vy;
        EXPECT_NEAR(scale.y, c.sy, 1e-4f) << c.vy;
        EXPECT_EQ(scale.z, 1) << c.vy;
    }
    // The last case left the shape stretched. No Step follows, so the reset has to come from
    // enabling itself.
    fruit->SetActive(false);
    fruit->SetActive(true);
    EXPECT_EQ(fruit->GetTransform()->LocalScale(), Vector3::One()) << "enabling resets the scale";
}

TEST_F(ProjectileTest, ItsStartTakesARandomVelocityAndAShareOfThePlanes) {
    plane->SetActualVelocity({60, 30});
    GameObject* fruit = MakeProjectile({0, 50, 0});
    auto* fall = fruit->AddComponent<ProjectileFall>();
    fall->SetOnStartAddPlaneVelocity(true);
    fall->SetGravityScale(0);
    fruit->SetActive(true);
    // In one frame the plane covers 60 / 60 = 1 across and 30 / 60 = 0.5 up. The share of 0.43
    // turns that into 0.43 and 0.215, already in the per-frame unit that the fall uses.
    EXPECT_NEAR(fall->Velocity().x, 0.43f, 1e-5f) << "a frame of the plane's motion times the share";
    EXPECT_NEAR(fall->Velocity().y, 0.215f, 1e-5f);

    fall->SetOnStartAddPlaneVelocity(false);
    fall->SetStartRandomInitialVelocity(true);
    for (int start = 0; start < 20; ++start) {
        // Switching off and on runs the start again. Each start has to replace the velocity: draws
        // added to the 0.43 left from before would sooner or later leave the allowed range.
        fruit->SetActive(false);
        fruit->SetActive(true);
        EXPECT_GE(fall->Velocity().x, -0.5f);
        EXPECT_LE(fall->Velocity().x, 0.5f);
        EXPECT_GE(fall->Velocity().y, -0.01f);
        EXPECT_LE(fall->Velocity().y, 0.05f);
        EXPECT_EQ(fall->Velocity().z, 0);
    }

    fall->SetStartRandomInitialVelocity(false);
    fall->SetSetTransformUpToCurrentVelocity(true);
    fruit->SetActive(false);
    fruit->SetActive(true);
    // Set after the activation, because the start sets the velocity itself. A sideways direction
    // makes the turn of the up axis easy to tell from its resting direction.
    fall->SetVelocity({1, 0, 0});
    Step();
    EXPECT_NEAR(fruit->GetTransform()->Up().x, 1, 1e-5f) << "its up axis follows its velocity";
}

TEST_F(ProjectileTest, ABounceKnocksItAwayFromThePlaneAndAOnceBounceOnlyOnce) {
    GameObject* fruit = MakeProjectile({0, 0, 0});
    auto* fall = fruit->AddComponent<ProjectileFall>();
    fall->SetGravityScale(0);
    auto* bounce = fruit->AddComponent<ProjectileFallBounce>();
    bounce->SetPassengerReactionOnCollide(PassengerReaction::Happy);
    fruit->SetActive(true);

    Touch(-0.8f, 0); // the body meets it, the wing not
    EXPECT_NEAR(fall->Velocity().x, 0.2f, 1e-5f) << "straight away from the plane at the bounce force";
    EXPECT_NEAR(fall->Velocity().y, 0, 1e-5f);
    EXPECT_EQ(fall->Velocity().z, 0);
    // Knocked toward the wing, it meets that collider too and bounces off it again.
    ASSERT_FALSE(plane->reactions.empty());
    for (const auto& reaction : plane->reactions)
        EXPECT_EQ(reaction, std::make_pair(PassengerReaction::Happy, false));

    bounce->SetBounceOnce(true);
    // The fruit is still flying at 0.2 per frame, so its place has to be read right before the
    // plane is set 1 above it.
    const Vector3 at = fruit->GetTransform()->Position();
    Touch(at.x, at.y + 1);
    // The depth part is drawn from 0.5 to 2 times the force of 0.2, so its size lies between 0.1
    // and 0.4 with either sign. The repeatable bounce earlier left z at exactly zero.
    const Vector3 once = fall->Velocity();
    EXPECT_NEAR(once.y, -0.2f, 1e-4f) << "knocked down, away from the plane above";
    EXPECT_GE(std::abs(once.z), 0.5f * 0.2f - 1e-5f) << "and toward or away from the camera";
    EXPECT_LE(std::abs(once.z), 2.0f * 0.2f + 1e-5f);
    EXPECT_EQ(fruit->GetComponent<ProjectileFallBounce>(), nullptr) << "the bounce removed itself";
    const Vector3 later = fruit->GetTransform()->Position();
    Touch(later.x, later.y + 1);
    // Exact equality works because gravity is off, so only another bounce could have changed the
    // velocity.
    EXPECT_EQ(fall->Velocity(), once) << "a second contact passes through";
}

TEST_F(ProjectileTest, OnlyThePlaneBouncesItAndWithoutAFallItBouncesNothing) {
    GameObject* fruit = MakeProjectile({0, 0, 0});
    auto* fall = fruit->AddComponent<ProjectileFall>();
    fall->SetGravityScale(0);
    fruit->AddComponent<ProjectileFallBounce>();
    fruit->SetActive(true);
    GameObject* bird = GameObject::Create("Bird");
    bird->GetTransform()->SetPosition({-0.5f, 0, 0});
    bird->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    bird->AddComponent<Engine::BoxCollider2D>();
    Step(2);
    EXPECT_EQ(fall->Velocity(), Vector3::Zero());

    GameObject* stone = MakeProjectile({5, 0, 0});
    stone->AddComponent<ProjectileFallBounce>();
    stone->SetActive(true);
    // Without a ProjectileFall the stone is not knocked on toward the wing, so exactly one
    // reaction is expected here, where the bounce test above has to allow for several.
    Touch(4.2f, 0);
    EXPECT_EQ(plane->reactions.size(), 1u) << "the passengers still react";
}

TEST_F(ProjectileTest, TheRotatorStartsStillAndSpinsWithTheSideThePlaneCameFrom) {
    GameObject* fruit = MakeProjectile({0, 0, 0});
    auto* rotator = fruit->AddComponent<ProjectileRotator>();
    fruit->SetActive(true);
    Step();
    EXPECT_EQ(rotator->RotationSpeed(), 0);

    struct Case {
        float planeX, low, high;
    };
    // From the left a positive spin; from the right or straight on a negative one.
    for (const Case& c : {Case{-1, 5, 10}, Case{1, -10, -5}, Case{0, -10, -5}}) {
        plane->GetTransform()->SetPosition({c.planeX, 0.5f, 0});
        Step();
        // A contact sets the spin to a random size from 5 to 10, and the division restores the
        // value drawn. It holds for a single frame only, which is why one Step is taken here and
        // not the two of Touch. What is left of the previous case's spin must be replaced, not
        // added to.
        const float spin = rotator->RotationSpeed() / 0.9f; // the frame's damper already ran once
        EXPECT_GE(spin, c.low - 1e-3f) << c.planeX;
        EXPECT_LE(spin, c.high + 1e-3f) << c.planeX;
        Away();
    }

    rotator->SetRotationSpeed(8);
    Step(7);
    // 0.9^7 is about 0.478, so 8 falls to about 3.83, just under the half checked below.
    EXPECT_NEAR(rotator->RotationSpeed(), 8 * std::pow(0.9f, 7), 1e-4f) << "about halved in 7 frames";
    EXPECT_LT(rotator->RotationSpeed(), 4);
}

} // namespace
