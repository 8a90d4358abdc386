/*
 * Checks how a drifting object takes its speed from the plane: it stays put without one, then
 * closes a hundredth of the gap to its target velocity per frame. The target's sign follows the
 * plane's horizontal direction.
 */
#include "GameTest.h"
#include "StillPlane.h"

#include "src/game/flying/FlyDirectionOfPlane.h"
#include "src/game/flying/PlaneController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace {

using Aerivo::Flying::FlyDirectionOfPlane;
using Aerivo::Flying::PlaneController;
using Engine::GameObject;

class FlyDirectionTest : public Support::EngineTest {};

TEST_F(FlyDirectionTest, DriftsTowardEightyPercentOfTheBaseSpeedAndTurnsWithThePlane) {
    FlyDirectionOfPlane* drifter = GameObject::Create("Cloud")->AddComponent<FlyDirectionOfPlane>();
    Step(3);
    EXPECT_EQ(drifter->GetTransform()->Position(), Engine::Vector3::Zero()) << "no plane";

    PlaneController* plane = GameObject::Create("Plane")->AddComponent<FlyingTest::StillPlane>();
    plane->SetState(Aerivo::Flying::PlaneControllerState::FlightDisabled); // where the velocity may be set
    plane->SetVelocity({0, 3});                                            // x of 0 counts as forward
    Step();
    EXPECT_FLOAT_EQ(drifter->Velocity().x, 5 * 0.8f * 0.01f);
    // Each frame leaves 99% of the gap, so after 1000 frames the first gap of 4 is down to about
    // 0.0002, inside the tolerance.
    Step(1000);
    EXPECT_NEAR(drifter->Velocity().x, 4, 1e-3f);
    EXPECT_GT(drifter->GetTransform()->Position().x, 0);

    plane->SetVelocity({-1, 0});
    Step();
    // One frame covers a hundredth of the gap of -8, from 4 to 3.92: the drift turns gradually
    // instead of flipping.
    EXPECT_NEAR(drifter->Velocity().x, 4 + (-4 - 4) * 0.01f, 1e-3f);
    Step(1000);
    EXPECT_NEAR(drifter->Velocity().x, -4, 1e-3f);
    EXPECT_EQ(drifter->Velocity().y, 0);
}

} // namespace
