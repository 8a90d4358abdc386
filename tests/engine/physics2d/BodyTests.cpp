/*
 * Steps 2D rigid bodies and compares where they end up with values worked out by hand. A test
 * creates objects with Make, changes a body or its transform, and calls Steps; the step writes
 * body motion to the transform and picks up transforms that code has moved. The expected numbers
 * rest on a fixed step of 0.02 seconds, so 50 steps are one second, and tests that need gravity
 * set it themselves. The last test repeats a whole simulation to show that runs match to the bit.
 */
#include "PhysicsTest.h"

#include "engine/core/Log.h"
#include "engine/host/HeadlessHost.h"
#include "engine/physics2d/Physics2DWorld.h"

#include <cmath>
#include <cstring>
#include <functional>

using Engine::GameObject;
using Engine::Physics2D;
using Engine::Rigidbody2D;
using Engine::RigidbodyConstraints2D;
using Engine::RigidbodyType2D;
using Engine::Vector2;
using Engine::Vector3;
using PhysicsTests::ContactProbe;
using PhysicsTests::PhysicsTest;
using Support::CallTrace;
using Body = PhysicsTest::Body;

namespace {

class BodyTest : public PhysicsTest {
public:
    static Rigidbody2D* RigidbodyOf(GameObject* object) { return object->GetComponent<Rigidbody2D>(); }
    static Vector3 At(GameObject* object) { return object->GetTransform()->Position(); }
};

// --- gravity and body types --------------------------------------------------------------------------------

struct FallCase {
    const char* name;
    Body body;
    // Multiplies the world's gravity for this body alone; a negative value makes it rise.
    float gravityScale;
    float expectedY; // after one second (50 steps) from y 10 under gravity -10
};

void PrintTo(const FallCase& c, std::ostream* os) {
    *os << c.name;
}

// The integrator adds the velocity first: y = 10 - g dt^2 n (n + 1) / 2.
const FallCase kFalls[] = {
    {"a dynamic body falls", Body::Dynamic, 1.0f, 10.0f - 10.0f * 0.0004f * 1275.0f},
    {"at half the gravity", Body::Dynamic, 0.5f, 10.0f - 5.0f * 0.0004f * 1275.0f},
    {"rising under a negative scale", Body::Dynamic, -0.05f, 10.0f + 0.5f * 0.0004f * 1275.0f},
    {"a kinematic body stays", Body::Kinematic, 1.0f, 10.0f},
    {"a static body stays", Body::Static, 1.0f, 10.0f},
};

// Joins the body helpers to the table, so that each row runs as a test of its own.
class FallTable : public BodyTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FallTable, BodiesFallByTheirTypeAndScale) {
    const FallCase& c = GetParam();
    Physics2D::SetGravity(Vector2(0.0f, -10.0f));
    GameObject* object = Make("body", c.body, false, 3.0f, 10.0f);
    // Sets a depth of 7, which the 2D step has no notion of and must leave alone when it writes x
    // and y back.
    object->GetTransform()->SetPosition(Vector3(3.0f, 10.0f, 7.0f));
    RigidbodyOf(object)->SetGravityScale(c.gravityScale);
    Steps(50);
    // For the first row n is 50, so 50 * 51 / 2 = 1275 and the fall is 10 * 0.0004 * 1275 = 5.1,
    // ending at 4.9. The continuous formula would give 5.0, so the tolerance also pins the order
    // in which velocity and position are updated.
    EXPECT_NEAR(At(object).y, c.expectedY, 1e-3f);
    EXPECT_EQ(At(object).x, 3.0f);
    EXPECT_EQ(At(object).z, 7.0f) << "depth is the transform's own";
    // Compared exactly: after a step the body and its transform must hold the same numbers.
    EXPECT_EQ(RigidbodyOf(object)->Position(), Vector2(At(object).x, At(object).y));
}

INSTANTIATE_TEST_SUITE_P(Bodies, FallTable, ::testing::ValuesIn(kFalls));

TEST_F(BodyTest, AKinematicBodyMovesByItsVelocityAndWritesItsTransform) {
    GameObject* meteor = Make("meteor", Body::Kinematic, true, 0.0f, 0.0f);
    RigidbodyOf(meteor)->SetVelocity(Vector2(0.0f, -10.0f));
    RigidbodyOf(meteor)->SetAngularVelocity(90.0f);
    // Ten steps are 0.2 seconds: 10 * 0.2 gives 2 units down and 90 * 0.2 gives 18 degrees. The
    // speeds set above stay as they are, since nothing acts on a kinematic body.
    Steps(10);
    EXPECT_NEAR(At(meteor).y, -2.0f, 1e-4f);
    EXPECT_NEAR(RigidbodyOf(meteor)->Rotation(), 18.0f, 1e-3f);
    EXPECT_NEAR(meteor->GetTransform()->EulerAngles().z, 18.0f, 1e-3f);
    EXPECT_NEAR(RigidbodyOf(meteor)->AngularVelocity(), 90.0f, 1e-3f);
}

TEST_F(BodyTest, ATransformMovedByCodeIsWhereTheBodyStartsTheNextStep) {
    GameObject* ball = Make("ball", Body::Dynamic, false, 0.0f, 0.0f, true);
    RigidbodyOf(ball)->SetVelocity(Vector2(5.0f, 0.0f));
    Steps(2);
    // Written to the transform and not to the body; the next step has to notice and start from
    // here. One step at speed 5 then adds 5 * 0.02 = 0.1, giving 100.1.
    ball->GetTransform()->SetPosition(Vector3(100.0f, 50.0f, 0.0f)); // a teleport
    Steps(1);
    EXPECT_NEAR(At(ball).x, 100.1f, 1e-4f) << "the teleport keeps the velocity";
    EXPECT_NEAR(At(ball).y, 50.0f, 1e-4f);

    GameObject* parent = GameObject::Create("parent");
    parent->GetTransform()->SetPosition(Vector3(-20.0f, 0.0f, 0.0f));
    // The local x of 100.1 is kept, so under a parent at -20 the world x becomes 80.1. The body
    // has to follow although the ball's own local position was not written.
    ball->GetTransform()->SetParent(parent->GetTransform(), false); // keeps its local placement
    // Stops the ball, so that the next step shows the change of parent alone.
    RigidbodyOf(ball)->SetVelocity(Vector2::Zero());
    Steps(1);
    EXPECT_NEAR(RigidbodyOf(ball)->Position().x, 80.1f, 1e-3f);
}

TEST_F(BodyTest, MovePositionArrivesInOneStepAndKeepsTheVelocity) {
    GameObject* plane = Make("plane", Body::Kinematic, false, 0.0f);
    // Only stores a target; the step carries the body there, unlike SetPosition, which acts at
    // once.
    RigidbodyOf(plane)->MovePosition(Vector2(1.0f, 2.0f));
    RigidbodyOf(plane)->MoveRotation(30.0f);
    EXPECT_EQ(At(plane), Vector3(0.0f, 0.0f, 0.0f)) << "nothing moves before the step";
    Steps(1);
    EXPECT_EQ(RigidbodyOf(plane)->Position(), Vector2(1.0f, 2.0f));
    EXPECT_NEAR(RigidbodyOf(plane)->Rotation(), 30.0f, 1e-4f);
    EXPECT_EQ(RigidbodyOf(plane)->Velocity(), Vector2::Zero());
    // A second step shows that the move was used up: the body neither carries on past the target
    // nor goes back.
    Steps(1);
    EXPECT_EQ(At(plane), Vector3(1.0f, 2.0f, 0.0f));
}

TEST_F(BodyTest, SettingThePositionMovesBodyAndTransformAtOnce) {
    GameObject* plane = Make("plane", Body::Kinematic, false, 0.0f);
    RigidbodyOf(plane)->SetPosition(Vector2(4.0f, 5.0f));
    RigidbodyOf(plane)->SetRotation(90.0f);
    // No step has run, so the setters themselves wrote the transform.
    EXPECT_EQ(At(plane), Vector3(4.0f, 5.0f, 0.0f));
    EXPECT_NEAR(plane->GetTransform()->EulerAngles().z, 90.0f, 1e-3f);
    // The point is 0.4 from the new centre and inside the half size of 0.5, so queries see the new
    // placement without a step as well.
    EXPECT_TRUE(Physics2D::OverlapPoint(Vector2(4.0f, 5.4f)));
}

// --- constraints, mass, simulation ------------------------------------------------------------------------------

struct ConstraintCase {
    const char* name;
    RigidbodyConstraints2D constraints;
    // Which kinds of motion are expected; a frozen one has to stay at exactly zero.
    bool movesX, movesY, turns;
};

void PrintTo(const ConstraintCase& c, std::ostream* os) {
    *os << c.name;
}

const ConstraintCase kConstraints[] = {
    {"none", RigidbodyConstraints2D::None, true, true, true},
    {"x frozen", RigidbodyConstraints2D::FreezePositionX, false, true, true},
    {"y frozen", RigidbodyConstraints2D::FreezePositionY, true, false, true},
    {"rotation frozen", RigidbodyConstraints2D::FreezeRotation, true, true, false},
    {"everything frozen", RigidbodyConstraints2D::FreezeAll, false, false, false},
};

class ConstraintTable : public BodyTest, public ::testing::WithParamInterface<ConstraintCase> {};

TEST_P(ConstraintTable, FrozenAxesStay) {
    const ConstraintCase& c = GetParam();
    Physics2D::SetGravity(Vector2(0.0f, -10.0f));
    GameObject* balloon = Make("balloon", Body::Dynamic, false, 0.0f);
    RigidbodyOf(balloon)->SetConstraints(c.constraints);
    // Each kind of motion gets its own push: this velocity for x, gravity for y and the torque for
    // the turn. A value that stays at zero is therefore held by its constraint and not just left
    // undisturbed.
    RigidbodyOf(balloon)->SetVelocity(Vector2(5.0f, 0.0f));
    RigidbodyOf(balloon)->AddTorque(10.0f, Engine::ForceMode2D::Impulse);
    Steps(10);
    EXPECT_EQ(At(balloon).x != 0.0f, c.movesX);
    EXPECT_EQ(At(balloon).y != 0.0f, c.movesY);
    EXPECT_EQ(RigidbodyOf(balloon)->Rotation() != 0.0f, c.turns);
}

INSTANTIATE_TEST_SUITE_P(Bodies, ConstraintTable, ::testing::ValuesIn(kConstraints));

TEST_F(BodyTest, TheMassIsTheBodysWhateverTheShape) {
    GameObject* crate = Make("crate", Body::Dynamic, false, 0.0f);
    RigidbodyOf(crate)->SetMass(4.0f);
    // Nine times the default area. An impulse of 2 on mass 4 must still give a speed of 0.5, which
    // would fail if the mass were worked out from the shape.
    crate->GetComponent<Engine::BoxCollider2D>()->SetSize(Vector2(3.0f, 3.0f));
    RigidbodyOf(crate)->AddForce(Vector2(2.0f, 0.0f), Engine::ForceMode2D::Impulse);
    EXPECT_NEAR(RigidbodyOf(crate)->Velocity().x, 0.5f, 1e-5f);
    // A zero mass, a negative drag and a velocity that is not a number are each refused with an
    // error, and the earlier values stay in force.
    RigidbodyOf(crate)->SetMass(0.0f);
    RigidbodyOf(crate)->SetDrag(-1.0f);
    RigidbodyOf(crate)->SetVelocity(Vector2(std::nanf(""), 0.0f));
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 3u);
    EXPECT_EQ(RigidbodyOf(crate)->Mass(), 4.0f);
    EXPECT_NEAR(RigidbodyOf(crate)->Velocity().x, 0.5f, 1e-5f);
}

TEST_F(BodyTest, ABodyThatIsNotSimulatedStaysOutOfEverything) {
    Physics2D::SetGravity(Vector2(0.0f, -10.0f));
    GameObject* crate = Make("crate", Body::Dynamic, false, 0.0f);
    RigidbodyOf(crate)->SetSimulated(false);
    Steps(5);
    EXPECT_EQ(At(crate).y, 0.0f);
    // Both ways of asking are covered, the query on the world and the one on the collider itself.
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(0.0f, 0.0f)), nullptr);
    EXPECT_FALSE(crate->GetComponent<Engine::Collider2D>()->OverlapPoint(Vector2(0.0f, 0.0f)));
    // Simulation can be switched back on, and the body then falls from where it was left.
    RigidbodyOf(crate)->SetSimulated(true);
    Steps(5);
    EXPECT_LT(At(crate).y, 0.0f);
}

TEST_F(BodyTest, CollidersWithoutTheirBodyBecomeStatic) {
    GameObject* plane = Make("plane", Body::Kinematic, false, 0.0f);
    auto* collider = plane->GetComponent<Engine::Collider2D>();
    EXPECT_EQ(collider->AttachedRigidbody(), RigidbodyOf(plane));
    EXPECT_EQ(RigidbodyOf(plane)->AttachedColliderCount(), 1);
    // Destroys the body at once, so the lines below can already see its collider without an owner.
    Engine::Object::DestroyImmediate(RigidbodyOf(plane));
    EXPECT_EQ(collider->AttachedRigidbody(), nullptr);
    plane->GetTransform()->SetPosition(Vector3(5.0f, 0.0f, 0.0f));
    Steps(1);
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(5.0f, 0.0f)), collider) << "a static collider follows its transform";
    // Adding a body later adopts a collider that is already on the object, so components may be
    // added in either order.
    auto* body = plane->AddComponent<Rigidbody2D>();
    EXPECT_EQ(collider->AttachedRigidbody(), body) << "a new body takes the colliders below it";
}

TEST_F(BodyTest, AChildColliderMovedOnItsBodyIsRebuiltWhereItIs) {
    GameObject* plane = Make("plane", Body::Kinematic, false, 0.0f);
    GameObject* wing = GameObject::Create("wing");
    wing->GetTransform()->SetParent(plane->GetTransform(), false);
    auto* circle = wing->AddComponent<Engine::CircleCollider2D>();
    EXPECT_EQ(circle->AttachedRigidbody(), RigidbodyOf(plane));
    // The child moves relative to its body. The queries that follow, made without a step, must
    // find the circle at its new place and no longer at the old one.
    wing->GetTransform()->SetLocalPosition(Vector3(3.0f, 0.0f, 0.0f));
    EXPECT_TRUE(circle->OverlapPoint(Vector2(3.0f, 0.0f)));
    EXPECT_FALSE(circle->OverlapPoint(Vector2(0.0f, 0.0f)));
    // 50 * 0.02 = 1, so a single step lifts the body and the circle on it to y 1.
    RigidbodyOf(plane)->SetVelocity(Vector2(0.0f, 50.0f));
    Steps(1);
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(3.0f, 1.0f)), circle) << "the child rides on its body";
}

TEST_F(BodyTest, AClonedBodyIsABodyOfItsOwn) {
    Physics2D::SetGravity(Vector2(0.0f, -10.0f));
    GameObject* crate = Make("crate", Body::Dynamic, false, 0.0f, 0.0f);
    auto* clone = Engine::Object::Instantiate(crate);
    // The clone starts in the same place as the crate and is moved away before the first step, so
    // the two don't collide.
    clone->GetTransform()->SetPosition(Vector3(5.0f, 0.0f, 0.0f));
    // With gravity off for the clone alone, one object falls and the other stays, which could not
    // happen if they shared a body.
    RigidbodyOf(clone)->SetGravityScale(0.0f);
    Steps(10);
    EXPECT_LT(At(crate).y, -0.1f);
    EXPECT_EQ(At(clone), Vector3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(clone->GetComponent<Engine::Collider2D>()->AttachedRigidbody(), RigidbodyOf(clone));
    EXPECT_EQ(GetRuntime().GetSubsystem<Engine::Physics2DWorld>().BodyCount(), 2);
}

// --- sleep and the world shift ----------------------------------------------------------------------------------

TEST_F(BodyTest, AStaticColliderMovedOntoASleepingBodyWakesIt) {
    Physics2D::SetGravity(Vector2(0.0f, -10.0f));
    // One unit high and centred at -0.5, the ground has its top at y 0, so a unit crate at 0.5
    // starts at rest on it.
    GameObject* ground = Make("ground", Body::None, false, 0.0f, -0.5f);
    ground->GetTransform()->SetLocalScale(Vector3(20.0f, 1.0f, 1.0f));
    GameObject* crate = Make("crate", Body::Dynamic, false, 0.0f, 0.5f);
    // Two seconds without disturbance, enough for the crate to fall asleep.
    Steps(100);
    ASSERT_TRUE(RigidbodyOf(crate)->IsSleeping());
    // Created 5 units away and touching nothing, so its arrival alone may not wake the crate.
    GameObject* pusher = Make("pusher", Body::None, false, 5.0f, 0.5f);
    Steps(1);
    EXPECT_TRUE(RigidbodyOf(crate)->IsSleeping());
    // The pusher now reaches from x 0.1 to 1.1 and overlaps the crate, whose right side is at 0.5,
    // by 0.4. A sleeping body would not react by itself, so moving the static collider has to wake
    // it.
    MoveTo(pusher, 0.6f, 0.5f);
    Steps(1);
    EXPECT_FALSE(RigidbodyOf(crate)->IsSleeping());
    EXPECT_LT(At(crate).x, -0.1f) << "pushed out of the pusher";
}

TEST_F(BodyTest, AWorldShiftMovesEverythingWithoutWakingOrTouchingContacts) {
    Physics2D::SetGravity(Vector2(0.0f, -10.0f));
    GameObject* ground = Make("ground", Body::None, false, 1000.0f, -0.5f);
    ground->GetTransform()->SetLocalScale(Vector3(20.0f, 1.0f, 1.0f));
    GameObject* crate = Make("crate", Body::Dynamic, false, 1000.0f, 0.5f);
    // Overlaps the cloud below, so the scene holds one trigger pair beside the resting contact of
    // crate and ground.
    GameObject* plane = Make("plane", Body::Kinematic, false, 1005.0f, 0.0f);
    GameObject* cloud = Make("cloud", Body::None, true, 1005.0f, 0.0f);
    Steps(100);
    ASSERT_TRUE(RigidbodyOf(crate)->IsSleeping());
    // Throws away the calls recorded while the scene settled, so that only what the shift causes
    // is left in the trace.
    CallTrace::Clear();
    const Vector3 crateBefore = At(crate);
    const Vector2 delta(-1000.0f, 0.0f);
    for (GameObject* object : {ground, crate, plane, cloud})
        object->GetTransform()->SetPosition(At(object) + Vector3(delta));
    // Called after the transforms have been moved by the same delta. The move thereby counts as a
    // shift of the whole world and not as separate teleports, which would end contacts and wake
    // the crate.
    Physics2D::ShiftWorld(delta);
    for (GameObject* object : {ground, crate, plane, cloud})
        object->GetComponent<ContactProbe>()->m_RecordStay = false;
    Steps(3);
    EXPECT_TRUE(RigidbodyOf(crate)->IsSleeping());
    EXPECT_TRUE(CallTrace::Take().empty()) << "no contact ended or began";
    EXPECT_EQ(At(crate), crateBefore + Vector3(delta));
    EXPECT_EQ(RigidbodyOf(crate)->Position(), Vector2(crateBefore.x, crateBefore.y) + delta);
    auto& world = GetRuntime().GetSubsystem<Engine::Physics2DWorld>();
    EXPECT_EQ(world.TriggerPairCount(), 1);
    EXPECT_EQ(world.CollisionPairCount(), 1);
}

// --- determinism -----------------------------------------------------------------------------------------------

std::vector<float> RunPile() {
    // Each run has a host of its own that ends with the function, so nothing carries over, and the
    // results are copied out as plain numbers before the objects go away.
    Engine::HeadlessHost host(0.02);
    Physics2D::SetGravity(Vector2(0.0f, -9.81f));
    GameObject* ground = PhysicsTest::Make("ground", Body::None, false, 0.0f, -0.5f);
    ground->GetTransform()->SetLocalScale(Vector3(10.0f, 1.0f, 1.0f));
    std::vector<GameObject*> balls;
    // Five columns 0.9 apart, from x -2 to 1.6, with each ball 0.7 higher than the last, up to y
    // 21.3. Balls of one column land on each other, which gives many contacts whose order could
    // affect the result.
    for (int i = 0; i < 30; ++i)
        balls.push_back(PhysicsTest::Make("ball", Body::Dynamic, false, static_cast<float>(i % 5) * 0.9f - 2.0f,
                                          1.0f + static_cast<float>(i) * 0.7f, true));
    host.Step(200);
    std::vector<float> out;
    for (GameObject* ball : balls) {
        out.push_back(ball->GetTransform()->Position().x);
        out.push_back(ball->GetTransform()->Position().y);
    }
    return out;
}

TEST_F(BodyTest, RunsAreBitIdentical) {
    const std::vector<float> first = RunPile();
    const std::vector<float> second = RunPile();
    ASSERT_EQ(first.size(), second.size());
    // Compares bytes and not values, because == would take 0 and -0 for equal and would fail on
    // two identical NaNs.
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(std::memcmp(&first[i], &second[i], sizeof(float)), 0) << i;
}

} // namespace
