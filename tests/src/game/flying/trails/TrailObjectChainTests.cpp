/*
 * Builds chains of trail links by hand and checks how they are joined, moved and taken apart. A
 * chain is a doubly linked list: each link knows its parent and child, and the head alone hangs on
 * an anchor transform, its head parent. Tests call the update methods directly on the head, which
 * then works down the chain, so results can be worked out from a frame time of 0.1 s and a gravity
 * of -10. ChainTest makes links and anchors; DoubleEndedTest adds a chain whose tail is fixed too,
 * with separate velocity and position passes.
 */
#include "EngineTest.h"

#include "src/game/flying/trails/TrailObject.h"
#include "src/game/flying/trails/TrailObjectConnector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Aerivo::Flying::Trails;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

// Links whose mesh is `width` wide, each with a connector whose bar is its first child; frames of 0.1 s.
class ChainTest : public Support::EngineTest {
public:
    // Gravity and frame time are the two inputs of the expected numbers in this file. Setting
    // gravity here also undoes the -1000 that one test uses, before the next test starts.
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Physics2D::SetGravity(Vector2(0, -10));
        StepWithDelta(0.1); // DeltaTime reads 0.1 from here on
    }

    // Makes a complete link. The mesh sets its width and with it the allowed distance to its
    // neighbours. TrailObject is added last, so the mesh and the connector child are there
    // whenever it looks for them.
    static TrailObject* Link(const std::string& name, Vector2 at = {}, float width = 2) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform()->SetPosition(Vector3(at.x, at.y, 0));
        const float h = width * 0.5f;
        // A quad of height 1 centred on the link; a width of 2 gives corners at x = -1 and 1.
        object->AddComponent<Engine::MeshFilter>()->SetSharedMesh(
            Engine::Mesh::Create({{-h, -0.5f, 0}, {h, -0.5f, 0}, {h, 0.5f, 0}, {-h, 0.5f, 0}}, {0, 1, 2, 0, 2, 3}));
        GameObject* connector = GameObject::Create(name + " Connector");
        // Passing false keeps the local position, which is zero, so the connector sits on its link
        // wherever the link was placed.
        connector->GetTransform()->SetParent(object->GetTransform(), false);
        connector->AddComponent<TrailObjectConnector>();
        GameObject::Create(name + " Bar")->GetTransform()->SetParent(connector->GetTransform(), false);
        return object->AddComponent<TrailObject>();
    }
    static Engine::Transform* Anchor(Vector2 at) {
        Engine::Transform* anchor = GameObject::Create("Anchor")->GetTransform();
        anchor->SetPosition(Vector3(at.x, at.y, 0));
        return anchor;
    }
    // Stops at 20 names, so a chain wrongly linked into a ring gives a failed comparison and not
    // an endless loop.
    static std::vector<std::string> Names(TrailObject* head) {
        std::vector<std::string> names;
        for (TrailObject* link = head; link && names.size() < 20; link = link->Child())
            names.push_back(link->GetGameObject()->Name());
        return names;
    }
};

// Connect is called on the head each time, yet the new link goes behind the last one. A link's
// MaxLength is half its own width plus half its parent's; the head has no parent link and uses
// just its own half.
TEST_F(ChainTest, ConnectAppendsAtTheTailWithLengthsFromBothWidths) {
    TrailObject* a = Link("A", {}, 2);
    TrailObject* b = Link("B", {}, 4);
    TrailObject* c = Link("C", {}, 6);
    TrailObject* d = Link("D", {}, 1);
    a->ConnectHead(Anchor({}));
    EXPECT_EQ(a->Width(), 2.0f);
    EXPECT_EQ(a->MaxLength, 1.0f);
    a->Connect(b);
    a->Connect(c);
    // Moves the clock on, so that D's attach time matches the current time only if it was stamped
    // by D's own Connect.
    StepWithDelta(0.5);
    a->Connect(d);
    EXPECT_EQ(Names(a), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(d->Parent(), c);
    // Half of C's 6 and half of D's 1 give 3.5; for B below, half of 2 and half of 4 give 3.
    EXPECT_EQ(d->MaxLength, 3.5f);
    EXPECT_EQ(b->MaxLength, 3.0f);
    EXPECT_EQ(d->AttachTime, Engine::Time::Time());
    // Unlinking clears both sides.
    d->Disconnect();
    EXPECT_EQ(c->Child(), nullptr);
    EXPECT_EQ(d->Parent(), nullptr);
}

// InsertHead is called on the old head with the new one as argument. The anchor must move to the
// new head and be cleared on the old one, or two links would hang on the same point.
TEST_F(ChainTest, InsertHeadHandsOverTheAttachPoint) {
    Engine::Transform* attach = Anchor({});
    TrailObject* old = Link("Old");
    old->ConnectHead(attach);
    old->Connect(Link("Tail"));
    TrailObject* fresh = Link("New", {}, 4);
    old->InsertHead(fresh);
    EXPECT_EQ(fresh->HeadParent(), attach);
    EXPECT_EQ(old->HeadParent(), nullptr);
    EXPECT_EQ(fresh->Parent(), nullptr);
    EXPECT_EQ(old->Parent(), fresh);
    // The lengths are worked out again for the new order: the new head takes half of its 4, and
    // the old one now has a parent, so it goes from 1 to 4 / 2 + 2 / 2 = 3.
    EXPECT_EQ(fresh->MaxLength, 2.0f);
    EXPECT_EQ(old->MaxLength, 3.0f);
    EXPECT_EQ(Names(fresh), (std::vector<std::string>{"New", "Old", "Tail"}));
}

// A link of width 2 may hang 1 unit from its anchor. At 5 units it is pulled back; at 0.5 the
// spring must add nothing at all, which leaves gravity.
TEST_F(ChainTest, SingleEndedLinkIsPulledBackWhenFarAndOnlySagsWhenNear) {
    struct Case {
        float x;
        bool pulled;
    };
    for (const Case& c : {Case{5, true}, Case{0.5f, false}}) {
        SCOPED_TRACE(c.x);
        TrailObject* link = Link("Link", {c.x, 0});
        link->ConnectHead(Anchor({}));
        link->AttachedUpdate(false);
        if (c.pulled) {
            EXPECT_LT(link->Velocity.x, -1.0f);
            EXPECT_LT(link->Position().x, c.x);
        } else {
            EXPECT_EQ(link->Velocity.x, 0.0f);
            // Gravity -10 times the link's default scale 0.25 times 0.1 s gives -0.25 after one
            // update.
            EXPECT_NEAR(link->Velocity.y, -10 * 0.25f * 0.1f, 1e-5f);
        }
        EXPECT_FLOAT_EQ(link->Z(), 0.01f) << "just behind its anchor";
    }
}

TEST_F(ChainTest, TheSpringAimsTheConnectorStartAtItsPlaceWhateverWayTheStartIsTurned) {
    // Turning the start in place does not move it, so both passes must give the same velocity. A
    // pull worked out in the start's own axes would come out sideways at 90 degrees.
    for (float turn : {0.0f, 90.0f}) {
        SCOPED_TRACE(turn);
        TrailObject* link = Link("Link", {5, 0});
        // With gravity off, the velocity after the update comes from the spring alone and y must
        // stay 0.
        link->m_GravityScale = 0;
        Engine::Transform* start = GameObject::Create("Start")->GetTransform();
        start->SetParent(link->GetTransform(), false);
        start->SetLocalPosition({1, 0, 0});
        start->SetLocalEulerAngles({0, 0, turn});
        link->m_ConnectorStart = start;
        link->ConnectHead(Anchor({}));
        link->AttachedUpdate(false);
        // The start (at 6, 0) belongs one unit from the anchor, at (1, 0): the whole link is pulled 5 to the left.
        EXPECT_NEAR(link->Velocity.x, -5.0f, 1e-4f);
        EXPECT_NEAR(link->Velocity.y, 0.0f, 1e-4f);
    }
}

// The expected values fit a sine with a period of one second: 0 at the attach time, 0.2 after a
// quarter, -0.2 after three quarters, and 0.2 again at 1.25.
TEST_F(ChainTest, WobbleSwaysUpToAFifthOfAUnitPerSecondInPhaseFromTheAttachTime) {
    struct Case {
        float phase; // seconds since the attach time
        float sway;  // expected sideways speed
    };
    for (const Case& c : {Case{0, 0}, Case{0.25f, 0.2f}, Case{0.75f, -0.2f}, Case{1.25f, 0.2f}}) {
        SCOPED_TRACE(c.phase);
        // The twin that does not sway goes through the same pull and gravity, so the difference
        // between the two positions is the wobble alone.
        TrailObject* still = Link("Still", {5, 0});
        TrailObject* swaying = Link("Swaying", {5, 0});
        still->ConnectHead(Anchor({}));
        swaying->ConnectHead(Anchor({}));
        // Set after ConnectHead, so that nothing done while connecting can replace it. Moving the
        // attach time back stands in for waiting.
        swaying->AttachTime = Engine::Time::Time() - c.phase;
        still->AttachedUpdate(false);
        swaying->AttachedUpdate(true);
        // Pulled along -x, it sways along (u.y, -u.x) = (0, 1).
        EXPECT_NEAR(swaying->Position().y - still->Position().y, c.sway * 0.1f, 1e-4f);
        EXPECT_NEAR(swaying->Position().x, still->Position().x, 1e-5f);
    }
}

TEST_F(ChainTest, NoLinkMovesFasterThanTwentyUnitsPerSecond) {
    // One frame of this gravity adds 1000 * 0.25 * 0.1 = 25 units per second, already over the
    // limit without the springs, which are stretched by hundreds of units here.
    Engine::Physics2D::SetGravity(Vector2(0, -1000));
    TrailObject* head = Link("Head", {300, 0});
    head->ConnectHead(Anchor({}));
    head->Connect(Link("Tail", {-300, 0}));
    for (int frame = 0; frame < 3; ++frame) {
        head->AttachedUpdate(true);
        for (TrailObject* link = head; link; link = link->Child())
            EXPECT_LE(link->Velocity.Magnitude(), 20.0f + 1e-4f);
    }
}

TEST_F(ChainTest, DetachedHeadFallsFreelyWhileTheRestFollowsIt) {
    // The anchor is far to the left. Were it still used, the head's velocity would have a large
    // negative x, so the exact comparison below would fail.
    Engine::Transform* attach = Anchor({-50, 0});
    TrailObject* head = Link("Head", {0, 0});
    TrailObject* tail = Link("Tail", {10, 0});
    head->ConnectHead(attach);
    head->Connect(tail);
    head->DetachedUpdate();
    EXPECT_EQ(head->Velocity, Vector2(0, -10 * 0.25f * 0.1f)) << "gravity alone, the attach point ignored";
    // The two links may be 2 units apart but are 10 apart, so the spring between them has to work
    // even though the head hangs on nothing.
    EXPECT_LT(tail->Velocity.x, -1.0f) << "the tail is pulled toward the head";
    // Detached updates ignore the anchor but do not clear it.
    EXPECT_EQ(head->HeadParent(), attach);
}

// Rotation 0 means the bar points up, and turning to the right is negative: from (1, 2) to (4, 2)
// is -90. The four other points all lie 3 units away, so length and bar position stay the same and
// just the angle changes.
TEST_F(ChainTest, ConnectorPointsItsBarFromThePositionToTheOtherPoint) {
    struct Case {
        Vector2 other;
        float rotation;
    };
    for (const Case& c : {Case{{1, 5}, 0}, Case{{4, 2}, -90}, Case{{-2, 2}, 90}, Case{{1, -1}, 180}}) {
        SCOPED_TRACE(c.rotation);
        auto* connector = GameObject::Create("Connector")->AddComponent<TrailObjectConnector>();
        Engine::Transform* bar = GameObject::Create("Bar")->GetTransform();
        // The bar is attached after the connector component was added, so the connector has to
        // find it later than at its own creation.
        bar->SetParent(connector->GetTransform(), false);
        connector->ConnectUpdate(Vector3(1, 2, 7), c.other);
        EXPECT_EQ(connector->Position(), Vector2(1, 2));
        EXPECT_EQ(connector->GetTransform()->Position().z, 0.0f) << "the bar keeps its own depth";
        // Compared through DeltaAngle because 180 and -180 are the same direction.
        EXPECT_NEAR(Engine::Mathf::DeltaAngle(connector->Rotation(), c.rotation), 0.0f, 1e-3f);
        EXPECT_FLOAT_EQ(connector->Length(), 3.0f);
        // The bar is centred on its own middle, so it has to sit at half the length, 1.5, to reach
        // from one point to the other.
        EXPECT_NEAR(bar->LocalPosition().y, 1.5f, 1e-5f);
        EXPECT_EQ(bar->LocalScale().x, 0.1f);
    }
    // Without a bar there is nothing to stretch.
    auto* bare = GameObject::Create("Bare")->AddComponent<TrailObjectConnector>();
    bare->SetLength(3);
    EXPECT_EQ(bare->Length(), 0.0f);
}

// A chain strung from an anchor at the origin to a fixed tail at (3, 0); the middle link's gravity scale is set.
class DoubleEndedTest : public ChainTest {
public:
    TrailObject* head = nullptr;
    TrailObject* middle = nullptr;
    TrailObject* tail = nullptr;

    // Each call builds a new chain and points the three members at it. An earlier chain stays in
    // the scene but Frame no longer updates it. The head's gravity is off, so that it does not
    // drag the middle link down.
    void String(float gravityScale, float middleY = 0) {
        head = Link("Head", {1, 0});
        middle = Link("Middle", {2, middleY});
        tail = Link("Tail", {3, 0});
        head->ConnectHead(Anchor({}));
        head->Connect(middle);
        head->Connect(tail);
        head->m_GravityScale = 0;
        middle->m_GravityScale = gravityScale;
    }
    // Velocities are worked out for the chain before any link moves, and the position pass then
    // uses them; swapping the calls would move links by the previous frame's velocity.
    void Frame() {
        head->ManualUpdateDoubleEndedVelocity();
        head->ManualUpdateDoubleEndedPosition();
    }
};

TEST_F(DoubleEndedTest, WithoutGravityALinkKeepsItsHeightUnlessPulledAndTheTailNeverMoves) {
    String(0);
    for (int i = 0; i < 10; ++i)
        Frame();
    // The middle link lies halfway between its neighbours, 1 unit from both and within its allowed
    // 2, so nothing moves it.
    EXPECT_EQ(middle->Position(), Vector2(2, 0));
    EXPECT_EQ(tail->Position(), Vector2(3, 0));
    // With gravity it sags; lifted far above its neighbours it is pulled back down toward them.
    String(0.25f);
    Frame();
    EXPECT_LT(middle->Position().y, 0.0f);
    String(0, 10);
    Frame();
    EXPECT_LT(middle->Velocity.y, -1.0f);
    EXPECT_EQ(tail->Position(), Vector2(3, 0));
}

TEST_F(DoubleEndedTest, CoincidingPointsSkipTheirTermAndALinkWithoutConnectorStillMoves) {
    String(0.25f);
    // Head, middle and tail now share one point. Dividing by the zero distance would give NaN,
    // which would then spread along the chain; gravity must still pull the middle link down.
    middle->SetPosition(head->Position()); // no direction toward its anchor
    tail->SetPosition(middle->Position());
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_FALSE(std::isnan(middle->Position().x));
    EXPECT_FALSE(std::isnan(middle->Position().y));
    EXPECT_LT(middle->Position().y, 0.0f);

    TrailObject* bare = Link("Bare", {5, 0});
    // Destroyed immediately, as a normal destroy would leave the connector in place for the update
    // that follows.
    Engine::Object::DestroyImmediate(bare->GetComponentInChildren<TrailObjectConnector>()->GetGameObject());
    bare->ConnectHead(Anchor({}));
    bare->AttachedUpdate(false);
    EXPECT_LT(bare->Position().x, 5.0f);
}

TEST_F(ChainTest, ShiftMovesEveryLinkAndDestroyChainTakesThemAll) {
    TrailObject* head = Link("Head", {1, 1});
    head->Connect(Link("Middle", {2, 1}));
    head->Connect(Link("Tail", {3, 1}));
    head->Shift(Vector2(-10, 5));
    std::vector<Vector2> positions;
    for (TrailObject* link = head; link; link = link->Child())
        positions.push_back(link->Position());
    // Every link moves by the same (-10, 5), for example the head from (1, 1) to (-9, 6), so the
    // shape of the chain is kept.
    EXPECT_EQ(positions, (std::vector<Vector2>{{-9, 6}, {-8, 6}, {-7, 6}}));
    head->DestroyChain();
    // Destruction takes effect with the frame, so the names can be looked up as gone only after a
    // step.
    Step();
    for (const char* name : {"Head", "Middle", "Tail"})
        EXPECT_EQ(GameObject::Find(name), nullptr) << name;
}

} // namespace
