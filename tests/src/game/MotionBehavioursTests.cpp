/*
 * Attaches motion, spin, scale and spring components to fresh objects, advances the engine by
 * whole frames and compares the transforms with numbers worked out by hand. Fields that differ
 * from a component's defaults come in as JSON through AddAuthored, while a plain AddComponent
 * tests the defaults. Step runs frames of a sixtieth of a second, and StepWithDelta runs one frame
 * of a given length, so the expected values hold only for those frame lengths. Components that
 * react to the plane are not handed one; they pick up the PlaneController that exists in the
 * scene. Position and fields are set before the first step because several components take their
 * rest state from it.
 */
#include "AuthoredFields.h"
#include "EngineTest.h"

#include "src/game/BouncePosition.h"
#include "src/game/BounceScale.h"
#include "src/game/FartCloud.h"
#include "src/game/FlyingObjectSpringPositionAnchor.h"
#include "src/game/LookAtTransformSmooth.h"
#include "src/game/MagnetMovementToPlane.h"
#include "src/game/RotateTransform.h"
#include "src/game/ScaleSineInOut.h"
#include "src/game/ScaleToZeroAndDestroy.h"
#include "src/game/flying/PlaneController.h"
#include "src/touch/TouchArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <cmath>
#include <numbers>

namespace {

using Engine::GameObject;
using Engine::Vector3;
using Support::AddAuthored;

class MotionTest : public Support::EngineTest {
public:
    static GameObject* Child(GameObject* parent, const char* name) {
        GameObject* child = GameObject::Create(name);
        child->GetTransform()->SetParent(parent->GetTransform(), false);
        return child;
    }
    // The position is set before the controller is added, so whatever the component reads on
    // waking is already the case's place. The object has no body or collider; the contact test
    // adds those itself.
    Aerivo::Flying::PlaneController* Plane(const Vector3& at) {
        GameObject* object = GameObject::Create("Plane");
        object->GetTransform()->SetPosition(at);
        return object->AddComponent<Aerivo::Flying::PlaneController>();
    }
};

// Follows one spring from its kick through a damped step to its reset. The scale kept by the
// component may go negative, while the one written to the transform may not.
TEST_F(MotionTest, ABounceKicksTheScaleAlongTheUnitBounceVectorAndTheShownScaleStaysPositive) {
    GameObject* object = GameObject::Create("Wobbler");
    auto* bounce = object->AddComponent<Aerivo::BounceScale>();
    bounce->Bounce(1);
    // A unit vector with three equal parts has 1/√3, about 0.577, in each, which is what a kick of
    // strength 1 along the default bounce vector gives.
    const float third = 1 / std::sqrt(3.0f);
    EXPECT_NEAR(bounce->Velocity().x, third, 1e-5f);
    EXPECT_NEAR(bounce->Velocity().y, third, 1e-5f);
    EXPECT_NEAR(bounce->Velocity().z, third, 1e-5f);

    // A vector of length zero has no direction to normalize. A division by that length would give
    // NaN, and since NaN equals nothing, the comparison with 0 would fail.
    auto* flat = AddAuthored<Aerivo::BounceScale>(GameObject::Create("Flat"), R"({"m_BounceVector": [0, 0, 0]})");
    flat->Bounce(1);
    EXPECT_EQ(flat->Velocity().SqrMagnitude(), 0) << "a zero bounce vector adds nothing";

    // Replaces the velocity left by the kick, so the step below starts from a known value and,
    // with the scale still at one, without any pull from the spring.
    bounce->SetVelocity({-3, 0, 0});
    Step(1);
    // At rest scale one the spring only damps: 1 + (-3 x 0.9) = -1.7.
    EXPECT_NEAR(bounce->CurrentScale().x, -1.7f, 1e-5f);
    // The transform gets the magnitude, 1.7 for -1.7, so the object is not mirrored. The z axis
    // had no velocity and stays at 1.
    EXPECT_NEAR(object->GetTransform()->LocalScale().x, 1.7f, 1e-5f);
    EXPECT_EQ(object->GetTransform()->LocalScale().z, 1);

    // Scale and velocity must both be reset. With velocity left over, the next frame would carry
    // the scale away from one again.
    bounce->NormalizeBounce();
    EXPECT_EQ(bounce->CurrentScale(), Vector3::One());
    EXPECT_EQ(bounce->Velocity(), Vector3::Zero());
}

// The rest position is the local position held when the component is added, so it has to be set
// first. One frame damps the velocity to 0.9 and then moves by it, from 2 to 2.9.
TEST_F(MotionTest, ABouncedPositionSpringsBackToWhereItWoke) {
    GameObject* object = GameObject::Create("Spring");
    object->GetTransform()->SetLocalPosition({2, 3, 0});
    auto* spring = object->AddComponent<Aerivo::BouncePosition>();
    spring->Bounce({1, 0, 0});
    Step(1);
    EXPECT_NEAR(object->GetTransform()->LocalPosition().x, 2.9f, 1e-5f) << "velocity 1 x 0.9";
    // Five seconds are enough for the spring to die down. It closes in on its rest ever more
    // slowly, hence the wider tolerance on x; y was not kicked and is held to the tight one.
    Step(300);
    EXPECT_NEAR(object->GetTransform()->LocalPosition().x, 2, 1e-3f);
    EXPECT_NEAR(object->GetTransform()->LocalPosition().y, 3, 1e-5f);
}

TEST_F(MotionTest, TheMagnetActsOnlyInsideItsRadiusAndPushesAwayUnlessToldToDraw) {
    struct Case {
        const char* fields;
        float distance;
        float expectedX; // after one frame, the plane at (distance, 0)
    };
    const float dt = 1.0f / 60;
    // Both moving rows cover 3 x 0.5 = 1.5 units a second for a sixtieth of a second, which is
    // 0.025, with the sign giving the direction.
    const Case cases[] = {
        {"{}", 2.0f, 0.0f},                             // exactly at the radius: outside
        {"{}", 0.0f, 0.0f},                             // on the plane: no direction, no step
        {"{}", 1.0f, -1.0f * 3 * 0.5f * dt},            // pushed away
        {R"({"m_Repel": false})", 1.0f, 3 * 0.5f * dt}, // drawn in
    };
    for (const Case& c : cases) {
        GameObject* object = GameObject::Create("Magnet");
        AddAuthored<Aerivo::MagnetMovementToPlane>(object, c.fields);
        GameObject* plane = Plane({c.distance, 0, 0})->GetGameObject();
        Step(1);
        const Vector3 at = object->GetTransform()->Position();
        EXPECT_NEAR(at.x, c.expectedX, 1e-6f) << c.fields << " at " << c.distance;
        // Guards the row with the plane at distance zero, where normalizing the offset would
        // divide zero by zero.
        EXPECT_FALSE(std::isnan(at.x));
        // Both go at once, so the next case's magnet cannot find this case's plane.
        GameObject::DestroyImmediate(object);
        GameObject::DestroyImmediate(plane);
    }
}

// The first frame is spent at the origin, which is the place the magnet heads back to after it is
// moved to 30. The plane, 80 units away, is far outside the radius, so only the return flight
// acts: 30 - 0.1 = 29.9.
TEST_F(MotionTest, TheMagnetFliesBackAtItsMostSpeedOnceThePlaneIsFar) {
    GameObject* object = GameObject::Create("Magnet");
    AddAuthored<Aerivo::MagnetMovementToPlane>(object, R"({"m_ReturnToOriginalPosition": true})");
    Step(1); // no plane: nothing happens
    object->GetTransform()->SetPosition({30, 0, 0});
    Plane({-50, 0, 0});
    Step(1);
    EXPECT_NEAR(object->GetTransform()->Position().x, 29.9f, 1e-4f) << "at most 0.1 a frame";
}

TEST_F(MotionTest, RotationSpeedEasesOncePerFrameAndTurnsByTheFrameTime) {
    struct Case {
        float ease;
        bool rotate;
        float startSpeed;
        float expectedSpeed;
    };
    // Each frame moves the speed by ease times the gap to its goal, which is 20 when on and 0 when
    // off. With ease 0.5 from rest that is 0 + (20 - 0) x 0.5 = 10.
    const Case cases[] = {
        {1, true, 0, 20},  // reaches the speed in one frame
        {1, false, 20, 0}, // stops in one frame
        {0, true, 7, 7},   // keeps its speed, on
        {0, false, 7, 7},  // and off
        {0.5f, true, 0, 10},
    };
    for (const Case& c : cases) {
        GameObject* object = GameObject::Create("Pinwheel");
        // The random direction is turned off because it would leave the sign of the expected speed
        // open.
        auto* spin = AddAuthored<Aerivo::RotateTransform>(
            object,
            R"({"m_RandomRotationDirection": false, "m_GoToRotationSpeedEase": )" + std::to_string(c.ease) + "}");
        spin->SetRotate(c.rotate);
        spin->SetCurrentRotationSpeed(c.startSpeed);
        // A long frame tells the two rules apart. The ease ignores the frame time, so ease 1 still
        // reaches 20, while the angle uses it: 20 x 0.25 = 5 degrees, taken from the speed after
        // easing.
        StepWithDelta(0.25);
        EXPECT_NEAR(spin->CurrentRotationSpeed(), c.expectedSpeed, 1e-5f) << c.ease << c.rotate;
        EXPECT_NEAR(object->GetTransform()->EulerAngles().z, c.expectedSpeed * 0.25f, 1e-3f);
        GameObject::DestroyImmediate(object);
    }
}

// A plane flying right gives -20 and one flying left gives +20. Until a plane exists the speed is
// left alone, so the first frame ends at 0.
TEST_F(MotionTest, APlaneRelativeSpinTurnsAgainstThePlanesDirectionAndWaitsForAPlane) {
    GameObject* object = GameObject::Create("Pinwheel");
    auto* spin = AddAuthored<Aerivo::RotateTransform>(object, R"({"m_RotateRelativeToPlaneDirection": true})");
    Step(1);
    EXPECT_EQ(spin->CurrentRotationSpeed(), 0) << "no plane: no step";
    auto* plane = Plane({});
    plane->SetActualVelocity({5, 0});
    Step(1);
    EXPECT_EQ(spin->CurrentRotationSpeed(), -20);
    plane->SetActualVelocity({-5, 0});
    Step(1);
    EXPECT_EQ(spin->RotationSpeed(), 20);
}

TEST_F(MotionTest, APopGrowsToItsScaleAndIsGoneAfterPiOverItsEase) {
    GameObject* object = GameObject::Create("Pop");
    auto* pop = object->AddComponent<Aerivo::ScaleSineInOut>();
    pop->ScaleInOut();
    // Twenty frames of this length make π/5 seconds. At the default ease of 5, each one moves the
    // sine on by π/20, so ten reach π/2, the full scale, and twenty reach π, the end.
    const double frame = std::numbers::pi / 5 / 20;
    for (int i = 0; i < 10; ++i)
        StepWithDelta(frame);
    EXPECT_NEAR(object->GetTransform()->LocalScale().x, 1, 1e-3f) << "at the top after a quarter turn";
    // Nineteen frames stand at 19π/20, just short of the end. The last frame is made one percent
    // longer so that rounding in the summed times cannot leave it below π.
    for (int i = 0; i < 9; ++i)
        StepWithDelta(frame);
    EXPECT_TRUE(pop->Scaling());
    StepWithDelta(frame * 1.01);
    EXPECT_FALSE(pop->Scaling());
    EXPECT_EQ(object->GetTransform()->LocalScale(), Vector3::Zero());
}

TEST_F(MotionTest, ShrinkingWaitsItsDelayThenEasesToZero) {
    struct Case {
        float delay;
        float ease;
        int framesToGo; // -1: never
    };
    // The first frame starts it and schedules the delay, due at the earliest in the next frame's delayed calls
    // (after that frame's step); frame time x ease 1 then shrinks it away in one step, 0.5 in six.
    const Case cases[] = {{0, 0, -1}, {0, 60, 3}, {0.5f, 60, 32}, {0, 30, 8}};
    // For delay 0.5 and ease 60, frame 1 schedules, the 30 frames of delay end in frame 31 and
    // frame 32 shrinks it away. With ease 30 each step halves the scale, and the sixth leaves
    // 1/64, small enough to count as gone.
    for (const Case& c : cases) {
        GameObject* object = GameObject::Create("Shrinker");
        // The Ref turns false once the object is destroyed, which the raw pointer cannot show. The
        // raw pointer may be used again only after the Ref has been checked.
        Engine::Ref<GameObject> alive(object);
        AddAuthored<Aerivo::ScaleToZeroAndDestroy>(object, "{\"m_Delay\": " + std::to_string(c.delay) +
                                                               ", \"m_Ease\": " + std::to_string(c.ease) + "}");
        int frames = 0;
        // The limit of 120 frames ends the loop for the row with ease 0, which does not shrink at
        // all.
        while (alive && frames < 120) {
            Step(1);
            ++frames;
        }
        if (c.framesToGo < 0) {
            ASSERT_TRUE(alive);
            EXPECT_EQ(object->GetTransform()->LocalScale(), Vector3::One());
            GameObject::DestroyImmediate(object);
        } else {
            EXPECT_EQ(frames, c.framesToGo) << c.delay << " " << c.ease;
        }
    }
}

TEST_F(MotionTest, TheShrinkDelayRunsOnGameTime) {
    GameObject* object = GameObject::Create("Shrinker");
    Engine::Ref<GameObject> alive(object);
    // Ease 120 fits the half-speed clock used further down: a frame is then 1/120 second of game
    // time, and 120 x 1/120 = 1 shrinks the object in a single step.
    Support::AddAuthored<Aerivo::ScaleToZeroAndDestroy>(object, R"({"m_Delay": 0.25, "m_Ease": 120})");
    // One frame at normal speed schedules the delay before the clock is stopped.
    Step(1);
    Engine::Time::SetTimeScale(0);
    Step(60);
    ASSERT_TRUE(alive) << "a stopped game clock holds the delay";
    EXPECT_EQ(object->GetTransform()->LocalScale(), Vector3::One());
    Engine::Time::SetTimeScale(0.5f);
    Step(30); // a quarter second of game time: the delay is not over yet
    EXPECT_TRUE(alive);
    // One frame for the delayed call to come due and one for the shrinking step that follows it.
    Step(2);
    EXPECT_FALSE(alive);
    // The time scale is a static setting and not part of this object, so it is put back for
    // whatever runs next.
    Engine::Time::SetTimeScale(1);
}

TEST_F(MotionTest, ACloudShedsAPuffEachIntervalAndGoesAnIntervalAfterTheLast) {
    GameObject* scene = GameObject::Create("Scene");
    GameObject* cloud = Child(scene, "Cloud");
    Engine::Ref<GameObject> alive(cloud);
    cloud->AddComponent<Aerivo::FartCloud>();
    Engine::Ref<GameObject> puffs[3];
    for (auto& puff : puffs) {
        puff = Child(cloud, "Puff");
        puff->AddComponent<Aerivo::RotateTransform>();
        puff->AddComponent<Aerivo::BounceScale>();
    }
    // An inactive child does not count as a puff. It stays under the cloud, which explains the one
    // child left after the third shedding, and it does not keep the cloud alive.
    GameObject* hidden = Child(cloud, "Hidden");
    hidden->AddComponent<Aerivo::RotateTransform>();
    hidden->SetActive(false);

    // Frames of a 20th of a second: the interval is passed on every fifth.
    for (int shed = 1; shed <= 3; ++shed) {
        StepWithDelta(0.05);
        StepWithDelta(0.05);
        StepWithDelta(0.05);
        StepWithDelta(0.05);
        EXPECT_EQ(cloud->GetTransform()->ChildCount(), 5 - shed) << "not before the interval is exceeded";
        StepWithDelta(0.05);
        EXPECT_EQ(cloud->GetTransform()->ChildCount(), 4 - shed);
        GameObject* gone = puffs[shed - 1].Get();
        ASSERT_TRUE(gone);
        EXPECT_EQ(gone->GetTransform()->Parent(), scene->GetTransform()) << "left behind under the root";
        // Bouncing and shrinking both write the local scale, so a shed puff loses the first when
        // it gains the second.
        EXPECT_EQ(gone->GetComponent<Aerivo::BounceScale>(), nullptr);
        EXPECT_NE(gone->GetComponent<Aerivo::ScaleToZeroAndDestroy>(), nullptr);
    }
    for (int i = 0; i < 4; ++i)
        StepWithDelta(0.05);
    EXPECT_TRUE(alive);
    StepWithDelta(0.05);
    EXPECT_FALSE(alive);
}

TEST_F(MotionTest, TheLookEasesTheUpDirectionTowardItsTargetAndWaitsWithoutOne) {
    GameObject* object = GameObject::Create("Eye");
    // Ease 60 over a sixtieth of a second is a full step of 1, so the up direction goes from +y to
    // +x, where the target lies, in one frame.
    auto* look = AddAuthored<Aerivo::LookAtTransformSmooth>(object, R"({"m_Ease": 60})");
    Step(1);
    EXPECT_NEAR(object->GetTransform()->Up().y, 1, 1e-5f);
    look->SetLookAtTransform(GameObject::Create("Target")->GetTransform());
    look->LookAtTransform()->SetPosition({5, 0, 0});
    Step(1);
    EXPECT_NEAR(object->GetTransform()->Up().x, 1, 1e-4f);
}

TEST_F(MotionTest, ThePlanesContactKnocksTheSprungObjectIntoTheBackgroundOutOfReach) {
    auto* plane = Plane({0, 0, 0});
    plane->GetGameObject()->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    // The collider sits on a child and the body on the plane's own object, so the contact has to
    // be traced from the collider to the controller above it.
    Child(plane->GetGameObject(), "Body")->AddComponent<Engine::BoxCollider2D>()->SetSize({1, 1});

    GameObject* balloon = GameObject::Create("Balloon");
    // Twenty units away, clear of the plane's box, so the first two frames pass without contact.
    balloon->GetTransform()->SetPosition({20, 0, 0});
    auto* box = balloon->AddComponent<Engine::BoxCollider2D>();
    box->SetSize({1, 1});
    box->SetIsTrigger(true);
    auto* touch = balloon->AddComponent<PelkTouch::TouchArea>();
    auto* anchor =
        AddAuthored<Aerivo::FlyingObjectSpringPositionAnchor>(balloon, R"({"m_PushToBackgroundOnCollide": true})");
    Step(2);
    EXPECT_FALSE(anchor->PushedToBackground());
    plane->SetActualVelocity({10, 0}); // after its start, which stops it on the runway
    plane->GetTransform()->SetPosition({20, 0, 0});
    Step(3);
    // Once pushed back, the balloon loses both its collider and its touch area, so neither the
    // plane nor a finger can reach it while it drifts off.
    ASSERT_TRUE(anchor->PushedToBackground());
    EXPECT_FALSE(box->Enabled());
    EXPECT_FALSE(touch->Enabled());
    for (int i = 0; i < 300; ++i)
        Step(1);
    const Vector3 at = balloon->GetTransform()->Position();
    EXPECT_GE(at.z, 2) << "away from the camera";
    EXPECT_GT(at.y, 1) << "and rising";
    EXPECT_GT(at.x, 20) << "knocked along the plane's way";
}

TEST_F(MotionTest, AnUntouchedSprungObjectSettlesBackToItsStart) {
    GameObject* balloon = GameObject::Create("Balloon");
    balloon->GetTransform()->SetLocalPosition({1, 1, 0});
    auto* anchor = balloon->AddComponent<Aerivo::FlyingObjectSpringPositionAnchor>();
    // The first frame records the start. Moving the balloon before it would make the moved place
    // the one it settles to.
    Step(1);
    EXPECT_EQ(anchor->OriginalPosition(), Vector3(1, 1, 0));
    balloon->GetTransform()->SetLocalPosition({2, 1, 0});
    // A soft spring: its pull is scaled by the frame time twice, so ten seconds bring it most of the way.
    Step(600);
    const float x = balloon->GetTransform()->LocalPosition().x;
    // The bounds ask that more than half of the one unit is recovered without passing the start.
    EXPECT_GT(x, 1);
    EXPECT_LT(x, 1.5f);
    EXPECT_NEAR(balloon->GetTransform()->LocalPosition().y, 1, 1e-6f);
}

} // namespace
