/*
 * Checks how round props answer the plane and one another with pushes, drift, damping, collisions
 * and spin. Some tests call Execute, ResolveCollision, FindNeighbour or ManualCollision directly
 * and read the result at once; others place objects and advance frames with Step, so that movement
 * and trigger entries do the work. InteractiveObjectCollidableAction holds the linear velocity and
 * tells the InteractiveObjectRotateOnCollision beside it about collisions, which holds the spin. A
 * frame is 1/60 s, and many expected values rest on that.
 */
#include "InteractiveTest.h"

#include "src/game/interactive/InteractiveObjectCollidableAction.h"
#include "src/game/interactive/InteractiveObjectRotateOnCollision.h"

#include "engine/physics2d/CircleCollider2D.h"

#include <gtest/gtest.h>

namespace {

using namespace InteractiveTest;
using namespace Aerivo::Interactive;

class PhysicalPropTest : public InteractiveTest::InteractiveTest {
public:
    // A collidable of the given radius with a spinner, its circle a trigger the plane can meet.
    InteractiveObjectCollidableAction* MakeCollidable(const std::string& name, Vector3 position, float radius = 0.5f,
                                                      bool spinner = true) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform()->SetPosition(position);
        auto* circle = object->AddComponent<Engine::CircleCollider2D>();
        circle->SetRadius(radius);
        circle->SetIsTrigger(true);
        if (spinner) object->AddComponent<InteractiveObjectRotateOnCollision>();
        // Added last, so the circle and the spinner are already on the object when the collidable
        // arrives. It has to work without a spinner too, which the overlap test below relies on.
        return object->AddComponent<InteractiveObjectCollidableAction>();
    }
};

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// The push is the unit vector from the plane to the prop in x and y, times the plane's speed. From
// (0, 0) to (4, 3) that is (0.8, 0.6) x 12 = (9.6, 7.2), and two starts add up to (19.2, 14.4).
TEST_F(PhysicalPropTest, ThePlanesStartPushesStraightAwayFromItByItsSpeed) {
    plane->GetTransform()->SetPosition({0, 0, 0});
    plane->SetActualVelocity({12, 0});
    InteractiveObjectCollidableAction* below = MakeCollidable("Below", {0, -3, 2});
    InteractiveObjectCollidableAction* ahead = MakeCollidable("Ahead", {4, 3, 0});

    below->Execute(plane);
    ExpectNear(below->Velocity(), {0, -12, 0}, "straight down, its depth ignored");
    ahead->Execute(plane);
    ahead->Execute(plane);
    ExpectNear(ahead->Velocity(), {19.2f, 14.4f, 0}, "every start adds another push");

    // Another plane's touch pushes away from that plane, at the flown plane's speed.
    GameObject* otherObject = GameObject::Create("Other Plane");
    otherObject->SetActive(false); // never current
    otherObject->GetTransform()->SetPosition({4, 6, 0});
    auto* other = otherObject->AddComponent<PlaneController>();
    // Cleared because pushes accumulate. The direction now runs from (4, 6) to (4, 3), while the
    // speed of 12 is still that of the current plane.
    ahead->SetVelocity({});
    ahead->Execute(other);
    ExpectNear(ahead->Velocity(), {0, -12, 0}, "straight down from the other plane");

    ahead->SetVelocity({});
    ahead->Execute();
    ExpectNear(ahead->Velocity(), {}, "a start without a plane does nothing");
    // The velocity is still zero here, so a push that slipped through would show. The plane passed
    // in is the one that worked earlier; only its standing as the current plane has changed.
    PlaneController::ResignCurrent(plane);
    ahead->Execute(plane);
    ExpectNear(ahead->Velocity(), {}, "nor one with no current plane");
}

// A frame moves the ball by its old velocity and damps it afterwards: 6 / 60 = 0.1, where damping
// first would give 0.09. After 60 frames 0.9^60, about 0.0018 of the speed, is left, below the
// bound of 0.003.
TEST_F(PhysicalPropTest, ItDriftsAndLosesItsDamperShareEveryFrame) {
    InteractiveObjectCollidableAction* ball = MakeCollidable("Ball", {0, 10, 0});
    EXPECT_FLOAT_EQ(ball->Damper(), 0.9f);
    ball->SetVelocity({6, 0, 0});
    Step();
    ExpectNear(ball->GetTransform()->Position(), {0.1f, 10, 0}, "moved by velocity x frame time");
    ExpectNear(ball->Velocity(), {5.4f, 0, 0}, "a tenth lost per frame");
    Step(59);
    EXPECT_LT(ball->Velocity().x, 6 * 0.003f) << "all but about 0.2 % gone within a second";
}

// The radii add up to 1 and the centres are 0.6 apart, so 0.4 is missing, and A alone makes it up
// by moving to -0.4. The speeds of 0 and 2 become 1.5 and 0.25, which is neither a plain swap nor
// an equal split.
TEST_F(PhysicalPropTest, ANeighbourTradesMomentumInThatOrderAndIsPushedToTouching) {
    InteractiveObjectCollidableAction* a = MakeCollidable("A", {0, 0, 0});
    InteractiveObjectCollidableAction* b = MakeCollidable("B", {0.6f, 0, 0});
    const Vector3 n{-1, 0, 0}; // from B to A
    b->SetVelocity(n * 2.0f);

    a->ResolveCollision(b);
    ExpectNear(a->Velocity(), n * 1.5f, "A");
    ExpectNear(b->Velocity(), n * 0.25f, "B");
    ExpectNear(a->GetTransform()->Position(), {-0.4f, 0, 0}, "A moved to touch B");
    ExpectNear(b->GetTransform()->Position(), {0.6f, 0, 0}, "B stays");
    // Both spinners were told, each with the other's velocity after the trade.
    EXPECT_FLOAT_EQ(a->RotateOnColl()->CurrentRotationSpeed(), -0.25f * 0.5f * 5);
    // B is told A's speed of 1.5, giving -3.75, and A is told B's 0.25, giving -0.625. Both turn
    // clockwise because the motion runs along the line through the centres, the case that the
    // manual hit test pins as clockwise.
    EXPECT_FLOAT_EQ(b->RotateOnColl()->CurrentRotationSpeed(), -1.5f * 0.5f * 5);
}

// No Step runs before the searches, so they must see colliders as soon as these are created and
// placed. With radii of 0.5, circles meet below a distance of 1: B at 0.6 does, Far at 3 does not.
TEST_F(PhysicalPropTest, TheNeighbourIsTheFirstOtherCollidableOverlappingTheCircle) {
    InteractiveObjectCollidableAction* a = MakeCollidable("A", {0, 0, 0});
    EXPECT_EQ(a->FindNeighbour(), nullptr) << "its own circle is no neighbour";

    GameObject* cloud = MakeTriggerObject("Cloud"); // a collider at the origin without a collidable
    EXPECT_EQ(a->FindNeighbour(), nullptr);
    InteractiveObjectCollidableAction* far = MakeCollidable("Far", {3, 0, 0});
    EXPECT_EQ(a->FindNeighbour(), nullptr) << "circles apart";
    InteractiveObjectCollidableAction* b = MakeCollidable("B", {0.6f, 0, 0});
    EXPECT_EQ(a->FindNeighbour(), b);
    (void)cloud;
    (void)far;

    InteractiveObjectCollidableAction* lone = MakeCollidable("Lone", {20, 20, 0}, 0.5f, false);
    // Dropping the reference and disabling the component leaves nothing to search with. Next lies
    // only 0.2 away, so distance cannot be the reason for the null result.
    lone->SetCollider(nullptr);
    lone->GetGameObject()->GetComponent<Engine::CircleCollider2D>()->SetEnabled(false);
    MakeCollidable("Next", {20.2f, 20, 0});
    EXPECT_EQ(lone->FindNeighbour(), nullptr) << "without a working circle it takes no part";
}

// Here the frame itself has to find and resolve the overlap. B closes in at 2, so an unresolved
// gap would shrink to about 0.57 instead of reaching the sum of the radii. Signs and bounds are
// checked rather than exact values, which leaves open which of the two is updated first.
TEST_F(PhysicalPropTest, OverlappingCollidablesEndAFrameApartAndMovingApart) {
    InteractiveObjectCollidableAction* a = MakeCollidable("A", {0, 0, 0});
    InteractiveObjectCollidableAction* b = MakeCollidable("B", {0.6f, 0, 0}, 0.5f, false);
    a->SetDamper(0);
    b->SetDamper(0);
    b->SetVelocity({-2, 0, 0});
    Step();
    const float gap = b->GetTransform()->Position().x - a->GetTransform()->Position().x;
    EXPECT_GE(gap, 1.0f - 1e-4f);
    EXPECT_LT(a->Velocity().x, 0) << "A pushed away from B";
    EXPECT_GT(b->Velocity().x - a->Velocity().x, 0) << "they separate";
    EXPECT_NE(a->RotateOnColl()->CurrentRotationSpeed(), 0) << "B without a spinner still spins A";
}

TEST_F(PhysicalPropTest, ThePlanePassingSpinsInTheSenseItDragsClampedToTheMaximum) {
    struct Case {
        float planeX, planeY, speed, radius, expected;
    };
    // Above while flying right turns clockwise, below counterclockwise; 100 x 5 = 500 is clamped to 300. The
    // large circle meets the wing as well: each entering collider adds its spin.
    for (const Case& c : {Case{0, 0.5f, 100, 0.5f, -300}, Case{0, -0.5f, 100, 0.5f, 300}, Case{0, 0.5f, 10, 0.5f, -50},
                          Case{-1, 0.5f, 10, 2, -100}}) {
        // Takes the plane out so that every case begins with a fresh entry, and gives the Destroy
        // at the end of the previous pass the frames it needs to take effect.
        Away();
        GameObject* ball = GameObject::Create("Spinner");
        auto* circle = ball->AddComponent<Engine::CircleCollider2D>();
        circle->SetRadius(c.radius);
        circle->SetIsTrigger(true);
        auto* spinner = ball->AddComponent<InteractiveObjectRotateOnCollision>();
        plane->SetActualVelocity({c.speed, 0});
        plane->GetTransform()->SetPosition({c.planeX, c.planeY, 0});
        Step(2);
        EXPECT_FLOAT_EQ(spinner->CurrentRotationSpeed(), c.expected) << c.planeX << "," << c.planeY << " " << c.speed;
        Engine::Object::Destroy(ball);
    }
}

// At 120 degrees per second, 30 frames turn it by 60. A damper of 6 then takes 6 / 60, a tenth, in
// one frame: 120 becomes 108.
TEST_F(PhysicalPropTest, SpinTurnsTheObjectAndDecaysByItsDamperPerSecond) {
    GameObject* ball = GameObject::Create("Spinner");
    auto* spinner = ball->AddComponent<InteractiveObjectRotateOnCollision>();
    spinner->SetCurrentRotationSpeed(120);
    Step(30);
    EXPECT_NEAR(ball->GetTransform()->EulerAngles().z, 60, 1e-3f) << "a default spin never decays";
    EXPECT_FLOAT_EQ(spinner->CurrentRotationSpeed(), 120);
    spinner->SetDamper(6);
    Step();
    EXPECT_NEAR(spinner->CurrentRotationSpeed(), 108, 1e-4f);
}

TEST_F(PhysicalPropTest, IsRotatingOnlyAboveTwentyEitherWay) {
    GameObject* ball = GameObject::Create("Spinner");
    auto* spinner = ball->AddComponent<InteractiveObjectRotateOnCollision>();
    // The limit itself does not count as rotating, and the sign plays no part.
    for (auto [speed, rotating] : {std::pair{0.0f, false}, std::pair{20.0f, false}, std::pair{20.1f, true},
                                   std::pair{-20.0f, false}, std::pair{-20.1f, true}}) {
        spinner->SetCurrentRotationSpeed(speed);
        EXPECT_EQ(spinner->IsRotating(), rotating) << speed;
    }
}

TEST_F(PhysicalPropTest, AManualHitFollowsTheCrossProductAndThroughTheCentreTurnsClockwise) {
    GameObject* ball = GameObject::Create("Spinner");
    ball->GetTransform()->SetPosition({1, 1, 0});
    auto* spinner = ball->AddComponent<InteractiveObjectRotateOnCollision>();
    GameObject* other = MakeTriggerObject("Other");
    auto* collider = other->GetComponent<Engine::BoxCollider2D>();
    other->GetTransform()->SetPosition({0, 1, 5}); // left of it, its depth ignored
    struct Case {
        Vector3 velocity;
        float expected;
    };
    // The other collider lies at (-1, 0) as seen from the ball, so a velocity of (0, 4) gives the
    // cross product -1 x 4 = -4 and, times 5, a spin of -20. For (3, 0) the product is zero, and
    // the speed is used with a negative sign instead: -15.
    for (const Case& c : {Case{{3, 0, 0}, -15}, Case{{0, 4, 0}, -20}, Case{{0, -4, 0}, 20}}) {
        // Keeps the spin of the case before out of the expected value.
        spinner->SetCurrentRotationSpeed(0);
        spinner->ManualCollision(collider, c.velocity);
        EXPECT_FLOAT_EQ(spinner->CurrentRotationSpeed(), c.expected) << c.velocity.x << "," << c.velocity.y;
    }
}

} // namespace
