/*
 * Drops hazards near a test plane and checks how they fall, bounce off the plane's body, shift
 * with the world and disappear. A hazard falls at a set speed until its first contact, which
 * mirrors its velocity relative to the plane; from then on gravity and an optional speed limit act
 * on it. The tests place hazard and plane by hand, step the physics and read the rigidbody. A last
 * test covers the water balloon, a hazard that freezes on a trigger and does not bounce.
 */
#include "InteractiveTest.h"

#include "src/game/interactive/BounceHazard.h"
#include "src/game/interactive/WaterBalloon.h"
#include "src/game/moments/MomentInfo.h"
#include "src/game/moments/MomentTrigger.h"
#include "src/utils/BounceScaleBehaviour.h"

#include "engine/physics2d/CircleCollider2D.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

namespace {

using namespace InteractiveTest;
using namespace Aerivo::Interactive;

// Adds hazards and a repeatable contact to the shared plane fixture. The plane's velocity is set
// as a plain value, so a test chooses the speed of the bounce without flying the plane.
class BounceHazardTest : public InteractiveTest::InteractiveTest {
public:
    // A hazard at position with a kinematic body and a trigger circle of radius 0.5; gravityScale 0 keeps a
    // bounced hazard on its line.
    template <class T = BounceHazard> T* MakeHazard(Vector3 position, float speed, float gravityScale = 0) {
        GameObject* object = GameObject::Create("Rock");
        object->GetTransform()->SetPosition(position);
        auto* rigidbody = object->AddComponent<Engine::Rigidbody2D>();
        rigidbody->SetBodyType(Engine::RigidbodyType2D::Kinematic);
        rigidbody->SetGravityScale(gravityScale);
        object->AddComponent<Engine::CircleCollider2D>()->SetIsTrigger(true);
        // Added after the body and the collider, so both are there when the hazard starts.
        T* hazard = object->AddComponent<T>();
        hazard->SetSpeed(speed);
        return hazard;
    }
    // The plane's body meets the hazard from the left, its wing does not.
    void TouchFromLeft(BounceHazard* hazard) {
        const Vector3 at = hazard->GetTransform()->Position();
        // The plane comes 0.3 to the left at the same height, inside the circle of radius 0.5, so
        // the line between the centres is horizontal and the bounce changes x alone.
        plane->GetTransform()->SetPosition({at.x - 0.3f, at.y, 0});
        Step(2); // at least one physics step
        // Ends the contact, so that the next call makes a new one and not a continuing overlap.
        Away();
    }
};

TEST_F(BounceHazardTest, ItFallsAtItsSpeedSpinningSlowly) {
    BounceHazard* hazard = MakeHazard({0, 40, 0}, 5);
    // The hazard takes up its fall speed in its first frame, so velocity and spin are read after
    // it.
    Step();
    EXPECT_EQ(hazard->Rigidbody()->Velocity(), Engine::Vector2(0, -5));
    const float spin = hazard->Rigidbody()->AngularVelocity();
    EXPECT_GE(spin, 20);
    EXPECT_LE(spin, 40);
    Step(60);
    // Sixty steps are about a second, which at speed 5 is 5 units down from 40. The tolerance
    // covers the extra step taken above.
    EXPECT_NEAR(hazard->GetTransform()->Position().y, 35, 0.2f);
    EXPECT_FALSE(hazard->HasContactedPlane());
}

// The plane's velocity is subtracted, the rest mirrored, and the plane's velocity added again: 3 -
// 10 = -7 turns into 7, and 7 + 10 = 17.
TEST_F(BounceHazardTest, AContactMirrorsTheVelocityRelativeToThePlane) {
    struct Case {
        Engine::Vector2 hazardVelocity, planeVelocity;
        float expectedX;
    };
    // Off a wall moving at 10 a hazard at 3 leaves at 17; moving with the plane it keeps its velocity.
    float y = 0;
    for (const Case& c : {Case{{3, 0}, {10, 0}, 17}, Case{{10, 0}, {10, 0}, 10}, Case{{0, 0}, {4, 0}, 8}}) {
        // Each hazard gets its own row 10 units higher, so the plane does not touch those of
        // earlier cases.
        BounceHazard* hazard = MakeHazard({0, y += 10, 0}, 0);
        Step();
        // Set after the first frame, as the hazard writes its own falling velocity at the start.
        hazard->Rigidbody()->SetVelocity(c.hazardVelocity);
        plane->SetActualVelocity(c.planeVelocity);
        TouchFromLeft(hazard);
        EXPECT_TRUE(hazard->HasContactedPlane()) << c.hazardVelocity.x;
        EXPECT_NEAR(hazard->Rigidbody()->Velocity().x, c.expectedX, 1e-4f) << c.hazardVelocity.x;
        EXPECT_NEAR(hazard->Rigidbody()->Velocity().y, 0, 1e-4f);
    }
}

// With both centres at the same point there is no line to mirror across. The contact still counts,
// but the velocity must stay zero and not pick up the plane's or turn into NaN.
TEST_F(BounceHazardTest, CentresThatCoincideKeepTheVelocity) {
    BounceHazard* hazard = MakeHazard({0, 0, 0}, 0);
    Step();
    plane->SetActualVelocity({10, 3});
    plane->GetTransform()->SetPosition({0, 0, 0});
    Step();
    ASSERT_TRUE(hazard->HasContactedPlane());
    const Engine::Vector2 velocity = hazard->Rigidbody()->Velocity();
    EXPECT_EQ(velocity, Engine::Vector2(0, 0)) << "no direction to mirror across: " << velocity.x << "," << velocity.y;
}

// The three touches give 2, 2 and 0. The first turns 0 - 1 = -1 into 1, plus 1 is 2. The last
// turns 2 - 1 = 1 into -1, plus 1 is 0, so a bounce also reverses a hazard that is already moving
// away.
TEST_F(BounceHazardTest, ContactsAreIgnoredForTheDisableDurationAfterABounce) {
    BounceHazard* hazard = MakeHazard({0, 0, 0}, 0);
    Step();
    plane->SetActualVelocity({1, 0});
    TouchFromLeft(hazard);
    EXPECT_NEAR(hazard->Rigidbody()->Velocity().x, 2, 1e-4f);
    // Relative to the plane it moves at 1 away: the next bounce would stop it.
    TouchFromLeft(hazard);
    EXPECT_NEAR(hazard->Rigidbody()->Velocity().x, 2, 1e-4f) << "within the second: ignored";
    // Together with the steps of the two touches, this passes the one second in which contacts are
    // ignored.
    Step(60);
    TouchFromLeft(hazard);
    EXPECT_NEAR(hazard->Rigidbody()->Velocity().x, 0, 1e-4f) << "after it: bounced again";
}

TEST_F(BounceHazardTest, AfterContactItFallsUnderGravityLimitedByItsMaxSpeed) {
    for (float maxSpeed : {0.0f, 3.0f}) {
        // The start at 1000 leaves room for two seconds of falling, so the hazard does not get
        // near the ground, where it would be destroyed.
        BounceHazard* hazard = MakeHazard({0, 1000, 0}, 0, 1);
        // A maximum of 0 means no limit and not a standstill.
        hazard->SetMaxSpeed(maxSpeed);
        Step();
        // With plane and hazard both at rest the bounce adds no speed, so what is measured later
        // comes from gravity.
        plane->SetActualVelocity({});
        Step(30);
        EXPECT_EQ(hazard->Rigidbody()->Velocity(), Engine::Vector2(0, 0)) << "no gravity before contact";
        TouchFromLeft(hazard);
        Step(120);
        const float speed = hazard->Rigidbody()->Velocity().Magnitude();
        if (maxSpeed > 0)
            EXPECT_NEAR(speed, maxSpeed, 1e-4f);
        else
            EXPECT_GT(speed, 9.81f * 2) << "no limit";
        // The next pass uses the same spot, so the old hazard has to be gone before it.
        Engine::Object::Destroy(hazard->GetGameObject());
        Step();
    }
}

TEST_F(BounceHazardTest, TheBounceSquashesAndAMomentMakesThePassengersReact) {
    BounceHazard* hazard = MakeHazard({0, 0, 0}, 0);
    GameObject* look = GameObject::Create("Look");
    look->GetTransform()->SetParent(hazard->GetTransform(), false);
    // The hazard's own object has no mesh renderer, so the first one found is on this child, and
    // the squash must be added there.
    look->AddComponent<Engine::MeshRenderer>();
    auto* trigger = hazard->GetGameObject()->AddComponent<Aerivo::Moments::MomentTrigger>();
    auto info = std::make_shared<Aerivo::Moments::MomentInfo>();
    info->SetPassengerReaction(PassengerReaction::Surprised);
    trigger->SetMomentInfo(info);
    Step();
    TouchFromLeft(hazard);

    auto* squash = look->GetComponent<PelkUtils::BounceScaleBehaviour>();
    ASSERT_NE(squash, nullptr) << "added to the first mesh renderer's object";
    EXPECT_EQ(hazard->Bounce(), squash);
    EXPECT_FLOAT_EQ(squash->AmplitudeInPercent, 30);
    EXPECT_EQ(squash->DurationInFrames, 60);
    // The contact lasts for two steps but must make the passengers react once.
    ASSERT_EQ(plane->reactions.size(), 1u);
    EXPECT_EQ(plane->reactions[0], std::make_pair(PassengerReaction::Surprised, false));
}

// A body that is not the plane's overlaps the hazard. The velocity is set to a value other than
// zero so that any bounce would show.
TEST_F(BounceHazardTest, OthersContactsAreIgnored) {
    BounceHazard* hazard = MakeHazard({0, 0, 0}, 0);
    Step();
    hazard->Rigidbody()->SetVelocity({1, 0});
    GameObject* bird = GameObject::Create("Bird");
    bird->GetTransform()->SetPosition({0.5f, 0, 0});
    bird->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    bird->AddComponent<Engine::BoxCollider2D>();
    Step(2);
    EXPECT_FALSE(hazard->HasContactedPlane());
    EXPECT_EQ(hazard->Rigidbody()->Velocity(), Engine::Vector2(1, 0));
}

// Tests both sides of the limit: exactly 5 below the ground is kept, 5.01 below is destroyed.
// Speed 0 keeps the first from sinking past the limit during the steps.
TEST_F(BounceHazardTest, ItIsDestroyedOnlyBelowFiveUnderTheGround) {
    BounceHazard* kept = MakeHazard({0, -5, 0}, 0);
    BounceHazard* gone = MakeHazard({3, -5.01f, 0}, 0);
    Engine::Ref<GameObject> keptObject = kept->GetGameObject();
    Engine::Ref<GameObject> goneObject = gone->GetGameObject();
    EXPECT_EQ(BounceHazard::GroundLevel(), 0) << "without a world";
    Step(2);
    EXPECT_TRUE(keptObject);
    EXPECT_FALSE(goneObject);
}

TEST_F(BounceHazardTest, ASpawnedHazardIsRaisedToCrossThePlanesPath) {
    GameObject* tile = GameObject::Create("Tile");
    GameObject* holder = GameObject::Create("Holder");
    // The holder puts one level between hazard and root, so that the move to the root can be seen.
    holder->GetTransform()->SetParent(tile->GetTransform(), false);
    BounceHazard* hazard = MakeHazard({20, 0, 0}, 5);
    hazard->GetTransform()->SetParent(holder->GetTransform(), true);
    plane->GetTransform()->SetPosition({0, 0, 0});
    plane->SetActualVelocity({10, 0});
    // The plane needs 20 / 10 = 2 s to reach the hazard's x, and the hazard falls 2 * 5 = 10 in
    // that time, so it must start 10 higher. Velocity and position are right after the call, with
    // no frame in between.
    hazard->OnTravelSpawned(nullptr, nullptr);
    EXPECT_EQ(hazard->GetTransform()->Parent(), tile->GetTransform()) << "directly under its root";
    EXPECT_NEAR(hazard->GetTransform()->Position().y, 10, 1e-4f) << "two seconds of falling at 5 above";
    EXPECT_EQ(hazard->Rigidbody()->Velocity(), Engine::Vector2(0, -5));
    EXPECT_FALSE(hazard->CanBeDistanceCulled());

    // Without a current plane there is no arrival time to work out, so a second hazard must keep
    // its place.
    PlaneController::ResignCurrent(plane);
    BounceHazard* alone = MakeHazard({20, 3, 0}, 5);
    alone->OnTravelSpawned(nullptr, nullptr);
    EXPECT_EQ(alone->GetTransform()->Position(), Vector3(20, 3, 0)) << "without a plane it stays";
}

TEST_F(BounceHazardTest, AShiftMovesItByTheDeltaAndPostShiftByTheJump) {
    BounceHazard* hazard = MakeHazard({1, 2, 3}, 0);
    hazard->Shift({-10, 1});
    EXPECT_EQ(hazard->GetTransform()->Position(), Vector3(-9, 3, 3));
    // PreShift notes the position and PostShift adds the change since then on top: from (-9, 3) to
    // (0, 0) is (9, -3), which gives (9, -3). Depth is not touched.
    hazard->PreShift();
    hazard->GetTransform()->SetPosition({0, 0, 3});
    hazard->PostShift();
    EXPECT_EQ(hazard->GetTransform()->Position(), Vector3(9, -3, 3)) << "the jump is applied once more";
}

TEST_F(BounceHazardTest, AWaterBalloonFreezesOnAnyTrigger) {
    WaterBalloon* balloon = MakeHazard<WaterBalloon>({0, 3, 0}, 5);
    GameObject* branch = MakeTriggerObject("Branch");
    // The 2 x 2 trigger reaches up to y = 0.5, so the balloon's circle meets it with its centre
    // near 1. Without the freeze, 60 steps at speed 5 would carry the balloon from 3 to about -2.
    branch->GetTransform()->SetPosition({0, -0.5f, 0});
    plane->SetActualVelocity({10, 0});
    Step(60);
    const Vector3 frozen = balloon->GetTransform()->Position();
    EXPECT_GT(frozen.y, 0) << "stopped where it touched the branch";
    EXPECT_FALSE(balloon->Enabled());
    Step(30);
    EXPECT_EQ(balloon->GetTransform()->Position(), frozen);
    // The plane still has its velocity of 10, so a bounce would visibly move the balloon.
    TouchFromLeft(balloon);
    EXPECT_EQ(balloon->GetTransform()->Position(), frozen) << "the plane does not bounce it";
    EXPECT_FALSE(balloon->HasContactedPlane());
}

} // namespace
