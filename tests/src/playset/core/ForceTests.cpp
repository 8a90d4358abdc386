/*
 * Checks the small components that turn forces into velocity. A dropper adds gravity to a piece's
 * moveable and steps it, an applier divides a force by its own mass before passing it to a
 * moveable, and the routings hand forces and torques on to one target that can take them. Only the
 * dropper also takes a step, so the other tests read velocities and not positions.
 */
#include "EngineTest.h"

#include "src/playset/core/Dropper.h"
#include "src/playset/core/ForceRouting.h"
#include "src/playset/core/IMoveable.h"
#include "src/playset/core/Moveable.h"
#include "src/playset/core/MoveableForceApplier.h"
#include "src/playset/core/Rotatable.h"
#include "src/playset/core/TorqueRouting.h"

#include "engine/core/GameObject.h"

#include <cmath>
#include <limits>

using Engine::GameObject;
using Engine::Vector2;
using namespace PelkPlayset::Core;

namespace {

class ForceTest : public Support::EngineTest {};

// The moveable is looked up at every call, so once it is destroyed the piece has none to offer.
class Piece : public Engine::Behaviour, public IMoveable {
public:
    PelkPlayset::Core::Moveable* Moveable() override { return GetComponent<PelkPlayset::Core::Moveable>(); }
};

TEST_F(ForceTest, ADropperAddsGravityThenStepsOnce) {
    GameObject* object = GameObject::Create("piece");
    Moveable* moveable = object->AddComponent<Moveable>();
    Piece* piece = object->AddComponent<Piece>();
    Dropper* dropper = GameObject::Create("dropper")->AddComponent<Dropper>();
    dropper->SetGravity(0.01f);
    EXPECT_EQ(dropper->Gravity(), Vector2(0.0f, -0.01f));
    for (int step = 0; step < 3; ++step)
        dropper->ApplyDropper(piece);
    // Gravity is added before each step: velocities -0.01, -0.02 and -0.03 sum to the position
    // -0.06. Stepping first would give -0.03.
    EXPECT_NEAR(moveable->Velocity().y, -0.03f, 1e-6f);
    EXPECT_NEAR(moveable->Position().y, -0.06f, 1e-6f);

    Dropper::ApplyDropForce(piece, {0.0f, -0.5f}); // the force alone, without a step
    EXPECT_NEAR(moveable->Velocity().y, -0.53f, 1e-6f);
    EXPECT_NEAR(moveable->Position().y, -0.06f, 1e-6f);

    Engine::Object::DestroyImmediate(moveable);
    dropper->ApplyDropper(piece); // nothing left to drop
    dropper->ApplyDropper(nullptr);
}

TEST_F(ForceTest, AnApplierDividesByItsMassAndIgnoresMassesThatAreNotPositive) {
    Moveable* moveable = GameObject::Create("piece")->AddComponent<Moveable>();
    MoveableForceApplier* applier = moveable->GetGameObject()->AddComponent<MoveableForceApplier>();
    applier->SetMass(2.0f);
    applier->ApplyForce({4.0f, 0.0f}); // no moveable yet
    EXPECT_EQ(moveable->Velocity(), Vector2::Zero());
    applier->SetMoveable(moveable);
    int accelerations = 0;
    moveable->OnDidAccelerate().Add([&](Moveable*, Vector2 delta) {
        ++accelerations;
        // 4 / 2 = 2: the event carries the change in velocity, not the force.
        EXPECT_EQ(delta, Vector2(2.0f, 0.0f));
    });
    applier->ApplyForce({4.0f, 0.0f});
    EXPECT_EQ(moveable->Velocity(), Vector2(2.0f, 0.0f));
    EXPECT_EQ(accelerations, 1);
    // Dividing by 0 or NaN would spoil the velocity for good and -1 would reverse the force, so
    // the 2 from the valid push must stay.
    for (float mass : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        applier->SetMass(mass);
        applier->ApplyForce({4.0f, 0.0f});
        EXPECT_EQ(moveable->Velocity(), Vector2(2.0f, 0.0f)) << mass;
    }
}

TEST_F(ForceTest, RoutingsPassOnlyToTargetsThatTakeTheirKind) {
    GameObject* object = GameObject::Create("part");
    Rotatable* rotatable = object->AddComponent<Rotatable>();
    rotatable->SetMass(1.0f);
    rotatable->SetLocalEndPoint({0.0f, 1.0f});
    ForceRouting* forces = object->AddComponent<ForceRouting>();
    TorqueRouting* torques = object->AddComponent<TorqueRouting>();
    forces->ApplyForce({1.0f, 0.0f}); // no target
    torques->ApplyTorque(1.0f);
    EXPECT_EQ(forces->Target(), nullptr);

    forces->SetTarget(rotatable);
    torques->SetTarget(rotatable);
    forces->ApplyForce({0.5f, 0.0f});
    // The arm is (0, 1) and the mass 1, so a push of 0.5 to the right turns by -0.5; the torque
    // then adds 0.25.
    EXPECT_FLOAT_EQ(rotatable->AngularVelocity(), -0.5f);
    torques->ApplyTorque(0.25f);
    EXPECT_FLOAT_EQ(rotatable->AngularVelocity(), -0.25f);

    Moveable* moveable = object->AddComponent<Moveable>(); // takes neither forces nor torques itself
    forces->SetTarget(moveable);
    torques->SetTarget(moveable);
    // A target of the wrong kind also clears the earlier one, so the forces below reach neither
    // the moveable nor the rotatable.
    EXPECT_EQ(forces->Target(), nullptr);
    EXPECT_EQ(torques->Target(), nullptr);
    forces->ApplyForce({1.0f, 0.0f});
    torques->ApplyTorque(1.0f);
    EXPECT_FLOAT_EQ(rotatable->AngularVelocity(), -0.25f);
}

} // namespace
