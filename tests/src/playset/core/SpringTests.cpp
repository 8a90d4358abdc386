/*
 * Checks the springs and the pendulum that drive rotation, scale and stretch, mostly by applying
 * one step and comparing the result with a value worked out by hand. A spring finds the part it
 * drives, turns the displacement from rest into a change of velocity, applies damping and then
 * moves the part by the new velocity. Single forces and torques are tested against an energy
 * limit. Further tests cover the cases without a part to drive, with mass zero or with a stretch
 * that would reach zero.
 */
#include "EngineTest.h"

#include "src/playset/core/Pendulum.h"
#include "src/playset/core/Rotatable.h"
#include "src/playset/core/RotationSpring.h"
#include "src/playset/core/ScaleSpring.h"
#include "src/playset/core/Scaleable.h"
#include "src/playset/core/StretchSpring.h"
#include "src/playset/core/Stretchable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Quaternion.h"

#include <cmath>

using Engine::GameObject;
using Engine::Vector2;
using namespace PelkPlayset::Core;

namespace {

class SpringTest : public Support::EngineTest {
protected:
    // A rotatable with an arm of length 1 up, mass 1, and a spring on a child object that finds it.
    RotationSpring* MakeRotationSpring(float stiffness, float damping, float degrees) {
        // The spring sits on a child without a rotatable of its own, so it must search upward to
        // find one.
        GameObject* object = GameObject::Create("part");
        m_Rotatable = object->AddComponent<Rotatable>();
        m_Rotatable->SetLocalEndPoint({0.0f, 1.0f});
        m_Rotatable->SetMass(1.0f);
        m_Rotatable->SetDegrees(degrees);
        GameObject* child = GameObject::Create("spring");
        child->GetTransform()->SetParent(object->GetTransform(), false);
        RotationSpring* spring = child->AddComponent<RotationSpring>();
        spring->SetStiffness(stiffness);
        spring->SetDamping(damping);
        return spring;
    }

    // The rotatable of the latest call; making another spring replaces it.
    Rotatable* m_Rotatable = nullptr;
};

// 30 degrees are 0.5236 radians, and times the stiffness 0.1 that gives a pull of 0.05236 back
// toward zero. With arm and mass 1 this is the new velocity in radians per step. It is applied in
// the same call, and 0.05236 radians are 3 degrees, so 30 becomes 27.
TEST_F(SpringTest, ARotationSpringPullsTowardRestAndSteps) {
    RotationSpring* spring = MakeRotationSpring(0.1f, 0.0f, 30.0f);
    spring->ApplySpring();
    EXPECT_EQ(spring->Rotatable(), m_Rotatable);
    EXPECT_NEAR(m_Rotatable->AngularVelocity(), -0.05236f, 1e-5f);
    EXPECT_NEAR(m_Rotatable->Degrees(), 27.0f, 1e-3f);
}

TEST_F(SpringTest, AGlobalRestAngleIsMeasuredOnTheWorldAngle) {
    GameObject* frame = GameObject::Create("frame");
    frame->GetTransform()->SetLocalRotation(Engine::Quaternion::Euler(0.0f, 0.0f, 90.0f));
    RotationSpring* spring = MakeRotationSpring(0.1f, 0.0f, -90.0f);
    // Passing false keeps the local angle of -90, which together with the frame's 90 makes a world
    // angle of 0, exactly at rest.
    m_Rotatable->Transform()->SetParent(frame->GetTransform(), false);
    spring->SetGlobalRestAngle(true);
    spring->ApplySpring();
    EXPECT_NEAR(m_Rotatable->AngularVelocity(), 0.0f, 1e-6f);
    EXPECT_NEAR(m_Rotatable->Degrees(), -90.0f, 1e-3f);
    spring->SetGlobalRestAngle(false); // measured locally, -90 is far from rest
    spring->ApplySpring();
    EXPECT_GT(m_Rotatable->AngularVelocity(), 0.1f);
}

// The velocity is multiplied by one minus the damping, so 0.25 leaves 0.75. Without the clamp, 2
// would reverse the motion and -1 would double it. Stiffness 0 and an angle at rest keep the pull
// out of the result.
TEST_F(SpringTest, DampingIsClampedIntoZeroToOne) {
    const struct { float damping, velocity; } cases[] = {{0.25f, 0.75f}, {1.0f, 0.0f}, {2.0f, 0.0f}, {-1.0f, 1.0f}};
    for (const auto& c : cases) {
        RotationSpring* spring = MakeRotationSpring(0.0f, c.damping, 0.0f);
        m_Rotatable->SetAngularVelocity(1.0f);
        spring->ApplySpring();
        EXPECT_FLOAT_EQ(m_Rotatable->AngularVelocity(), c.velocity) << c.damping;
    }
}

TEST_F(SpringTest, ForcesAreCappedAtTheEnergyOfASwingToTheLimit) {
    RotationSpring* spring = MakeRotationSpring(1.0f, 0.0f, 0.0f);
    spring->SetRotationLimit(10.0f);
    // Half the stiffness times the limit squared: 10 degrees are 0.17453 radians, and 0.5 * 1 *
    // 0.17453 * 0.17453 is 0.01523.
    EXPECT_NEAR(spring->EnergyLimit(), 0.01523f, 1e-5f);
    // A torque of 1 alone would give velocity 1 and energy 0.5. Capped at 0.01523, the velocity is
    // the square root of twice that, 0.1745, just enough to swing to the limit.
    spring->ApplyTorque(1.0f);
    EXPECT_NEAR(m_Rotatable->AngularVelocity(), 0.1745f, 1e-4f);

    // No limit energy (limit 0 or stiffness 0): nothing is capped.
    spring->SetRotationLimit(0.0f);
    EXPECT_EQ(spring->EnergyLimit(), 0.0f);
    m_Rotatable->SetAngularVelocity(0.0f);
    spring->ApplyTorque(1.0f);
    EXPECT_FLOAT_EQ(m_Rotatable->AngularVelocity(), 1.0f);
    spring->SetRotationLimit(10.0f);
    spring->SetStiffness(0.0f);
    EXPECT_EQ(spring->EnergyLimit(), 0.0f);
    m_Rotatable->SetAngularVelocity(0.0f);
    // The arm points up by 1, so a push of 2 to the left turns it counterclockwise with a torque
    // of 2.
    spring->ApplyForce({-2.0f, 0.0f});
    EXPECT_FLOAT_EQ(m_Rotatable->AngularVelocity(), 2.0f);
}

// None of the parts these components drive is present, so every call must return without touching
// anything, including the object's own scale.
TEST_F(SpringTest, WithoutADegreeOfFreedomSpringsDoNothing) {
    GameObject* object = GameObject::Create("alone");
    RotationSpring* rotation = object->AddComponent<RotationSpring>();
    ScaleSpring* scale = object->AddComponent<ScaleSpring>();
    StretchSpring* stretch = object->AddComponent<StretchSpring>();
    Pendulum* pendulum = object->AddComponent<Pendulum>();
    rotation->ApplySpring();
    rotation->ApplyForce({1.0f, 0.0f});
    rotation->ApplyTorque(1.0f);
    scale->ApplySpring();
    scale->ApplyForce({1.0f, 0.0f});
    stretch->ApplySpring();
    stretch->ApplyForce({1.0f, 0.0f});
    pendulum->ApplyPendulum();
    EXPECT_EQ(rotation->EnergyLimit(), 0.0f);
    EXPECT_EQ(object->GetTransform()->LocalScale(), Engine::Vector3::One());
}

TEST_F(SpringTest, AScaleSpringPullsItsDistanceTowardTheRestOffset) {
    Scaleable* scaleable = GameObject::Create("belly")->AddComponent<Scaleable>();
    scaleable->SetUnscaledSize(2.0f);
    scaleable->SetMass(1.0f);
    scaleable->SetScale(1.5f);
    ScaleSpring* spring = scaleable->GetGameObject()->AddComponent<ScaleSpring>();
    spring->SetStiffness(0.5f);
    // The spring works on distance: scale 1.5 at size 2 is 1 beyond rest, and stiffness 0.5 gives
    // a distance velocity of -0.5. Divided by the size, that is a scale velocity of -0.25, so the
    // scale goes from 1.5 to 1.25.
    spring->ApplySpring();
    EXPECT_FLOAT_EQ(scaleable->ScaleVelocity(), -0.25f);
    EXPECT_FLOAT_EQ(scaleable->Scale(), 1.25f);

    spring->SetScaleLimit(1.0f); // energy 0.25 at most
    EXPECT_FLOAT_EQ(spring->EnergyLimit(), 0.25f);
    // Back at rest and without speed, so the velocity checked below comes from the force alone.
    scaleable->SetScale(1.0f);
    scaleable->SetScaleVelocity(0.0f);
    spring->ApplyForce({0.0f, 2.0f}); // distance velocity 2: energy 2, scaled by sqrt(0.25 / 2)
    EXPECT_NEAR(scaleable->DistanceVelocity(), 2.0f * std::sqrt(0.125f), 1e-5f);
}

// A step that would land on zero is not written and the stretch keeps its last value, here 0.5.
TEST_F(SpringTest, AStretchSpringNeverWritesAStretchOfZero) {
    Stretchable* stretchable = GameObject::Create("drop")->AddComponent<Stretchable>();
    stretchable->SetUnstretchedSize(1.0f);
    stretchable->SetMass(1.0f);
    stretchable->SetStretchScale(0.5f);
    stretchable->SetScaleVelocity(-0.5f);
    StretchSpring* spring = stretchable->GetGameObject()->AddComponent<StretchSpring>();
    spring->ApplySpring(); // stiffness 0: 0.5 - 0.5 would be 0
    EXPECT_FLOAT_EQ(stretchable->StretchScale(), 0.5f);
    spring->SetStiffness(0.5f);
    // Clears the downward speed so that the next step shows the pull by itself.
    stretchable->SetScaleVelocity(0.0f);
    spring->ApplySpring(); // displacement -0.5 pulls up by 0.25
    EXPECT_FLOAT_EQ(stretchable->StretchScale(), 0.75f);
}

// A mass below the minimum is replaced by it before dividing. The pull of 0.05236 becomes 0.5236,
// so the minimum is 0.1. The scale spring agrees: 0.01 * 0.5 is 0.005, and over 0.1 that is 0.05.
TEST_F(SpringTest, SpringPullsStayFiniteAtMassZero) {
    RotationSpring* rotation = MakeRotationSpring(0.1f, 0.0f, 30.0f);
    Rotatable* unset = GameObject::Create("unset")->AddComponent<Rotatable>(); // mass 0, as added in code
    unset->SetLocalEndPoint({0.0f, 1.0f});
    unset->SetDegrees(30.0f);
    // Sets the part by hand, in place of the one the spring would find above itself.
    rotation->SetRotatable(unset);
    rotation->ApplySpring();
    EXPECT_NEAR(unset->AngularVelocity(), -0.5236f, 1e-4f); // the pull over MIN_MASS

    Scaleable* scaleable = GameObject::Create("unset")->AddComponent<Scaleable>();
    scaleable->SetUnscaledSize(1.0f);
    scaleable->SetScale(1.5f);
    ScaleSpring* scale = scaleable->GetGameObject()->AddComponent<ScaleSpring>();
    scale->SetStiffness(0.01f);
    scale->ApplySpring();
    EXPECT_FLOAT_EQ(scaleable->ScaleVelocity(), -0.05f);
    EXPECT_TRUE(std::isfinite(scaleable->Scale()));
}

// Gravity is given as a positive number and points down. On a level arm of length 1 it turns the
// arm by -0.1, which is clockwise.
TEST_F(SpringTest, APendulumSwingsDownUnderGravity) {
    Rotatable* rotatable = GameObject::Create("pendulum")->AddComponent<Rotatable>();
    rotatable->SetLocalEndPoint({1.0f, 0.0f});
    Pendulum* pendulum = rotatable->GetGameObject()->AddComponent<Pendulum>();
    pendulum->SetGravity(0.1f);
    EXPECT_EQ(pendulum->Gravity(), Vector2(0.0f, -0.1f));
    pendulum->ApplyPendulum(); // mass 0 here: the pendulum does not divide by it
    EXPECT_NEAR(rotatable->AngularVelocity(), -0.1f, 1e-6f);
}

// Energy is half the speed squared plus gravity times height, with no mass in it. Height is
// counted from the lowest point of the swing, the end point's y plus the arm's length: upright at
// 2 it is 4, so 0.4 and 0.5 from the motion make 0.9.
TEST_F(SpringTest, PendulumEnergyIsKineticPlusHeight) {
    const struct {
        Vector2 endPoint, velocity;
        float energy;
    } cases[] = {
        {{1.0f, 0.0f}, {0.0f, 0.0f}, 0.1f},  // level with the pivot: height 1
        {{0.0f, -1.0f}, {0.0f, 0.0f}, 0.0f}, // hanging straight down
        {{0.0f, 2.0f}, {1.0f, 0.0f}, 0.9f},  // upright, height 4, and moving
        {{0.0f, 0.0f}, {2.0f, 0.0f}, 2.0f},  // no arm: no height (not 0 / 0)
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Pendulum::CalculateEnergy({0.0f, -0.1f}, c.endPoint, c.velocity), c.energy, 1e-6f)
            << c.endPoint.ToString();
}

} // namespace
