/*
 * Checks three components that each control one freedom of a transform: turning, uniform scaling,
 * and stretching at constant area. In all three a force is divided by the mass and changes a
 * velocity, and a separate ApplyVelocity call adds that velocity to the transform once. Scaling
 * and stretching can also be read as a distance, the scale's excess over 1 times a rest size. The
 * remaining tests cover creation defaults, type registration and lookup through interfaces.
 */
#include "EngineTest.h"

#include "src/playset/core/IRotatable.h"
#include "src/playset/core/IScaleable.h"
#include "src/playset/core/IStretchable.h"
#include "src/playset/core/Rotatable.h"
#include "src/playset/core/RotatableUtil.h"
#include "src/playset/core/Scaleable.h"
#include "src/playset/core/ScaleableUtil.h"
#include "src/playset/core/Stretchable.h"
#include "src/playset/core/StretchableUtil.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Quaternion.h"
#include "engine/data/FieldInfo.h"
#include "engine/data/Type.h"

#include <cmath>
#include <limits>
#include <memory>

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
using namespace PelkPlayset::Core;

namespace {

constexpr float Pi = 3.14159265f;

class DegreesOfFreedomTest : public Support::EngineTest {
protected:
    template <class T> T* Make(const char* name = "part") { return GameObject::Create(name)->AddComponent<T>(); }

    // Writes the mass as a scene file would, past the setter's lower bound.
    template <class T> static void AuthorMass(T* component, float mass) {
        // Finds the field by its registered name and writes through the raw address, so the name
        // m_Mass and the float type must match each component's own field.
        const Engine::FieldInfo* field = Engine::Type::Of<T>()->FindField("m_Mass");
        *static_cast<float*>(field->access(static_cast<void*>(component))) = mass;
    }

    Rotatable* MakeArm(Vector2 endPoint, float mass = 1.0f) {
        Rotatable* rotatable = Make<Rotatable>();
        rotatable->SetLocalEndPoint(endPoint);
        rotatable->SetMass(mass);
        return rotatable;
    }
};

TEST_F(DegreesOfFreedomTest, AngularVelocityIsKeptWithinAHalfTurnEachWay) {
    // The stored range is open at -Pi and closed at Pi: -Pi is stored as Pi, and 4 as 4 - 2 * Pi,
    // about -2.28, which ends at the same angle.
    const struct {
        float written, stored;
    } cases[] = {{4.0f, 4.0f - 2.0f * Pi}, {-Pi, Pi}, {Pi, Pi}, {0.5f, 0.5f}, {-4.0f, 2.0f * Pi - 4.0f}};
    Rotatable* rotatable = Make<Rotatable>();
    for (const auto& c : cases) {
        rotatable->SetAngularVelocity(c.written);
        EXPECT_NEAR(rotatable->AngularVelocity(), c.stored, 1e-5f) << c.written;
    }
}

TEST_F(DegreesOfFreedomTest, AStepTurnsByTheAngularVelocityAndReadsWrapped) {
    Rotatable* rotatable = Make<Rotatable>();
    int rotations = 0;
    rotatable->OnDidRotate().Add([&](Rotatable*) { ++rotations; });
    rotatable->SetDegrees(170.0f);
    // 0.349066 radians is 20 degrees, so one step goes from 170 to 190, which reads as -170. The
    // angle is set in degrees, the velocity in radians.
    rotatable->SetAngularVelocity(0.349066f);
    rotatable->ApplyVelocity();
    EXPECT_NEAR(rotatable->Degrees(), -170.0f, 1e-3f);
    rotatable->SetDegrees(rotatable->Degrees()); // an equal write is told too
    EXPECT_EQ(rotations, 3);
    rotatable->SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, 45.0f)); // assigned without a word
    EXPECT_EQ(rotations, 3);
    EXPECT_NEAR(rotatable->Degrees(), 45.0f, 1e-3f);
}

TEST_F(DegreesOfFreedomTest, ForcesTurnThroughTheArmAndTorquesThroughTheMass) {
    Rotatable* rotatable = MakeArm({0.0f, 1.0f});
    rotatable->ApplyForce({0.0f, 1.0f}); // along the arm
    EXPECT_FLOAT_EQ(rotatable->AngularVelocity(), 0.0f);
    // Across the arm (0, 1) the force (1, 0) gives the cross product 0 * 0 - 1 * 1 = -1, a
    // clockwise turn; over mass 1 that is -1.
    rotatable->ApplyForce({1.0f, 0.0f});
    EXPECT_FLOAT_EQ(rotatable->AngularVelocity(), -1.0f);
    // The velocity of the end point: a turn of -1 carries a point 1 unit above the pivot to the
    // right at speed 1.
    EXPECT_EQ(rotatable->LinearVelocity(), Vector2(1.0f, 0.0f));
    rotatable->SetMass(2.0f);
    // Adds 1 / 2 to the -1 already there, so forces and torques share one velocity.
    rotatable->ApplyTorque(1.0f);
    EXPECT_FLOAT_EQ(rotatable->AngularVelocity(), -0.5f);

    Rotatable* pivot = MakeArm(Vector2::Zero()); // an arm of length 0 cannot turn
    pivot->SetAngularVelocity(1.0f);
    // The force sets the earlier velocity of 1 to 0 instead of leaving it, and no division by the
    // zero length reaches the result.
    pivot->ApplyForce({1.0f, 0.0f});
    EXPECT_FLOAT_EQ(pivot->AngularVelocity(), 0.0f);
}

TEST_F(DegreesOfFreedomTest, TheArmKeepsItsDirectionThroughLengthChanges) {
    Rotatable* rotatable = Make<Rotatable>();
    rotatable->SetLocalEndPoint({0.0f, 2.0f});
    rotatable->SetLocalLength(3.0f);
    EXPECT_EQ(rotatable->LocalEndPoint(), Vector2(0.0f, 3.0f));
    // At length 0 the end point is the origin and no longer holds a direction, so growing back to
    // (0, 5) proves the direction is kept apart from it.
    rotatable->SetLocalLength(0.0f);
    rotatable->SetLocalLength(5.0f);
    EXPECT_EQ(rotatable->LocalEndPoint(), Vector2(0.0f, 5.0f));

    // World length is local length times the object's scale, 5 * 2 = 10; writing 3 stores 3 / 2 =
    // 1.5 locally.
    rotatable->Transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
    EXPECT_FLOAT_EQ(rotatable->Length(), 10.0f);
    rotatable->SetLength(3.0f);
    EXPECT_FLOAT_EQ(rotatable->Length(), 3.0f);
    EXPECT_EQ(rotatable->LocalEndPoint(), Vector2(0.0f, 1.5f));
}

TEST_F(DegreesOfFreedomTest, MassSettersNeverGoBelowTheMinimum) {
    Rotatable* rotatable = Make<Rotatable>();
    Scaleable* scaleable = Make<Scaleable>();
    Stretchable* stretchable = Make<Stretchable>();
    rotatable->SetMass(0.05f);
    scaleable->SetMass(0.05f);
    stretchable->SetMass(0.05f);
    EXPECT_FLOAT_EQ(rotatable->Mass(), 0.1f);
    EXPECT_FLOAT_EQ(scaleable->Mass(), 0.1f);
    EXPECT_FLOAT_EQ(stretchable->Mass(), 0.1f);
}

// A component added in code has mass 0 (or an authored NaN): its forces count the minimum mass instead of sending
// infinities into the transform.
TEST_F(DegreesOfFreedomTest, AZeroOrUnsetMassCountsAsTheMinimumInForceSteps) {
    // NaN fails every ordered comparison, so a check that only looks for masses below the minimum
    // would let it through.
    for (float mass : {0.0f, std::numeric_limits<float>::quiet_NaN()}) {
        Rotatable* rotatable = Make<Rotatable>();
        rotatable->SetLocalEndPoint({0.0f, 1.0f});
        AuthorMass(rotatable, mass);
        // 0.1 across an arm of length 1, over the minimum mass 0.1, gives -1; the torque below
        // adds 0.1 / 0.1 = 1 and brings it back to 0.
        rotatable->ApplyForce({0.1f, 0.0f});
        EXPECT_FLOAT_EQ(rotatable->AngularVelocity(), -1.0f) << mass;
        rotatable->ApplyTorque(0.1f);
        EXPECT_FLOAT_EQ(rotatable->AngularVelocity(), 0.0f) << mass;

        Scaleable* scaleable = Make<Scaleable>();
        scaleable->SetUnscaledSize(1.0f);
        AuthorMass(scaleable, mass);
        // 0.1 / 0.1 is a distance velocity of 1, which over size 1 is a scale velocity of 1, so
        // one step takes the scale from 1 to 2.
        scaleable->ApplyForce({0.0f, 0.1f});
        scaleable->ApplyVelocity();
        EXPECT_FLOAT_EQ(scaleable->Scale(), 2.0f) << mass;

        Stretchable* stretchable = Make<Stretchable>();
        stretchable->SetUnstretchedSize(1.0f);
        AuthorMass(stretchable, mass);
        stretchable->ApplyForce({0.0f, 0.1f});
        stretchable->ApplyVelocity();
        EXPECT_FLOAT_EQ(stretchable->StretchScale(), 2.0f) << mass;
        // The x scale is the reciprocal of the stretch, so a stretch that reached 0 or NaN would
        // show here.
        EXPECT_TRUE(std::isfinite(stretchable->Transform()->LocalScale().x));
    }
}

TEST_F(DegreesOfFreedomTest, AScaleableScalesUniformlyAlongItsUpDirection) {
    Scaleable* scaleable = Make<Scaleable>();
    scaleable->Transform()->SetLocalScale({1.0f, 1.0f, 3.0f});
    int scales = 0;
    scaleable->OnDidScale().Add([&](Scaleable*) { ++scales; });
    scaleable->SetScale(2.0f);
    EXPECT_EQ(scaleable->Transform()->LocalScale(), Vector3(2.0f, 2.0f, 3.0f));
    scaleable->SetScale(0.0f);
    EXPECT_EQ(scaleable->Transform()->LocalScale(), Vector3(2.0f, 2.0f, 3.0f));
    EXPECT_EQ(scales, 1);

    // Size 0: the distance view's writes and forces are ignored.
    scaleable->SetScaleVelocity(0.5f);
    scaleable->SetScaleDistance(3.0f);
    scaleable->SetDistanceVelocity(3.0f);
    scaleable->ApplyForce({0.0f, 3.0f});
    EXPECT_FLOAT_EQ(scaleable->Scale(), 2.0f);
    EXPECT_FLOAT_EQ(scaleable->ScaleVelocity(), 0.5f);

    scaleable->SetUnscaledSize(2.0f);
    scaleable->SetMass(1.0f);
    // The distance is (2 - 1) * 2 = 2; writing a distance of 1 goes the other way, 1 + 1 / 2 =
    // 1.5.
    EXPECT_FLOAT_EQ(scaleable->ScaleDistance(), 2.0f);
    scaleable->SetScaleDistance(1.0f);
    EXPECT_FLOAT_EQ(scaleable->Scale(), 1.5f);
    scaleable->SetScaleVelocity(0.0f);
    scaleable->ApplyForce({5.0f, 1.0f}); // only the part along up counts
    // The up part of the force is 1, over mass 1 a distance velocity of 1, and over size 2 a scale
    // velocity of 0.5.
    EXPECT_FLOAT_EQ(scaleable->DistanceVelocity(), 1.0f);
    EXPECT_FLOAT_EQ(scaleable->ScaleVelocity(), 0.5f);
    scaleable->Transform()->SetLocalRotation(Engine::Quaternion::Euler(0.0f, 0.0f, 90.0f));
    // Up now points along (-1, 0), so the force has no part along it; the small tolerance covers
    // rounding in the rotation.
    scaleable->ApplyForce({0.0f, 1.0f}); // across the turned up direction
    EXPECT_NEAR(scaleable->ScaleVelocity(), 0.5f, 1e-6f);
    scaleable->ApplyVelocity();
    EXPECT_FLOAT_EQ(scaleable->Scale(), 2.0f);
}

TEST_F(DegreesOfFreedomTest, AStretchableKeepsItsAreaAndMayBeInverted) {
    Stretchable* stretchable = Make<Stretchable>();
    // x becomes 1 / 2 so that x times y stays 1; a stretch of 0 has no reciprocal and is dropped
    // below.
    stretchable->SetStretchScale(2.0f);
    EXPECT_EQ(stretchable->Transform()->LocalScale(), Vector3(0.5f, 2.0f, 1.0f));
    stretchable->SetStretchScale(0.0f);
    EXPECT_EQ(stretchable->Transform()->LocalScale(), Vector3(0.5f, 2.0f, 1.0f));

    stretchable->SetUnstretchedSize(1.0f);
    stretchable->SetStretchDistance(0.5f);
    EXPECT_FLOAT_EQ(stretchable->StretchScale(), 1.5f);
    EXPECT_FLOAT_EQ(stretchable->StretchDistance(), 0.5f);

    // Inverted, the setter takes the sign and the getter does not: 0 is written as -1 and reads back as -2.
    stretchable->SetIsInverted(true);
    EXPECT_EQ(stretchable->StretchAxis(), Vector2(0.0f, -1.0f));
    stretchable->SetStretchDistance(0.0f);
    // The written 0 becomes -(1 + 0 / 1) = -1, while the getter takes (-1 - 1) * 1 = -2, so a
    // distance does not read back while inverted.
    EXPECT_FLOAT_EQ(stretchable->StretchScale(), -1.0f);
    EXPECT_EQ(stretchable->Transform()->LocalScale(), Vector3(-1.0f, -1.0f, 1.0f));
    EXPECT_FLOAT_EQ(stretchable->StretchDistance(), -2.0f);

    stretchable->SetMass(1.0f);
    stretchable->SetScaleVelocity(0.0f);
    stretchable->ApplyForce({0.0f, 1.0f}); // pushes against the inverted axis
    EXPECT_FLOAT_EQ(stretchable->DistanceVelocity(), -1.0f);
}

TEST_F(DegreesOfFreedomTest, ConstructorsLeaveZerosAndAuthoringDefaultsAreTheResetValues) {
    Rotatable* added = Make<Rotatable>();
    EXPECT_EQ(added->Mass(), 0.0f);
    EXPECT_EQ(added->LocalEndPoint(), Vector2::Zero());

    auto rotatable = Engine::Type::Find("PelkPlayset.Core.Rotatable")->CreateWithAuthoringDefaults();
    auto* r = dynamic_cast<Rotatable*>(rotatable.get());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Mass(), 1.0f);
    EXPECT_EQ(r->LocalEndPoint(), Vector2(0.0f, 1.0f));
    EXPECT_EQ(r->AngularVelocity(), 0.0f);

    auto scaleable = Engine::Type::Find("PelkPlayset.Core.Scaleable")->CreateWithAuthoringDefaults();
    auto* s = dynamic_cast<Scaleable*>(scaleable.get());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Mass(), 1.0f);
    EXPECT_EQ(s->UnscaledSize(), 1.0f);

    auto stretchable = Engine::Type::Find("PelkPlayset.Core.Stretchable")->CreateWithAuthoringDefaults();
    auto* t = dynamic_cast<Stretchable*>(stretchable.get());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Mass(), 1.0f);
    EXPECT_EQ(t->UnstretchedSize(), 1.0f);
    EXPECT_FALSE(t->IsInverted());

    // These types are only looked up by their full name, so a renamed or unregistered one fails
    // here with its name.
    for (const char* name :
         {"PelkPlayset.Core.Moveable", "PelkPlayset.Core.MoveableForceApplier", "PelkPlayset.Core.ForceRouting",
          "PelkPlayset.Core.TorqueRouting", "PelkPlayset.Core.Dropper", "PelkPlayset.Core.RotationSpring",
          "PelkPlayset.Core.ScaleSpring", "PelkPlayset.Core.StretchSpring", "PelkPlayset.Core.Pendulum",
          "PelkPlayset.Core.Alignable", "PelkPlayset.Core.AlignableAnchor", "PelkPlayset.Core.ButtAnchor",
          "PelkPlayset.Core.FootAnchor"})
        EXPECT_NE(Engine::Type::Find(name), nullptr) << name;
}

// Answers all three contracts from the components on the same object; the qualified return types
// are needed because the methods hide the type names.
class Part : public Engine::Behaviour, public IRotatable, public IScaleable, public IStretchable {
public:
    PelkPlayset::Core::Rotatable* Rotatable() override { return GetComponent<PelkPlayset::Core::Rotatable>(); }
    PelkPlayset::Core::Scaleable* Scaleable() override { return GetComponent<PelkPlayset::Core::Scaleable>(); }
    PelkPlayset::Core::Stretchable* Stretchable() override { return GetComponent<PelkPlayset::Core::Stretchable>(); }
};

TEST_F(DegreesOfFreedomTest, LookupsFindTheComponentThroughItsContract) {
    GameObject* object = GameObject::Create("part");
    Rotatable* rotatable = object->AddComponent<Rotatable>();
    Scaleable* scaleable = object->AddComponent<Scaleable>();
    Stretchable* stretchable = object->AddComponent<Stretchable>();
    Part* part = object->AddComponent<Part>();
    EXPECT_EQ(RotatableUtil::GetRotatable(part), rotatable);
    EXPECT_EQ(ScaleableUtil::GetScaleable(part), scaleable);
    EXPECT_EQ(StretchableUtil::GetStretchable(static_cast<Engine::Object*>(part)), stretchable);
    EXPECT_EQ(RotatableUtil::GetRotatable(rotatable), nullptr);
    EXPECT_EQ(ScaleableUtil::GetScaleable(static_cast<Part*>(nullptr)), nullptr);
}

} // namespace
