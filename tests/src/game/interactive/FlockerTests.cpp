/*
 * Drives small trees of linked birds and checks the links, ranks, states, speeds and positions
 * that come out. The tests build birds with MakeBird and targets with MakePoint, link them, then
 * advance the engine with Step or, in the fan-out test, call ManualUpdate by hand. A bird given a
 * target transform becomes a head and runs the routine that moves it and its followers, so moving
 * or destroying that transform is how a test steers the whole tree. AddMesh is called where a
 * bird's width matters, because the follow distance is worked out from widths.
 */
#include "EngineTest.h"

#include "src/game/interactive/Flocker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

#include <string>
#include <vector>

namespace {

using Aerivo::Interactive::Flocker;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
using FlockerState = Flocker::FlockerState;

// Birds high in the sky (above the lowest level they keep to), and a target transform for a head.
class FlockerTest : public Support::EngineTest {
public:
    Flocker* MakeBird(const std::string& name, Vector2 at) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform()->SetPosition({at.x, at.y, 0});
        return object->AddComponent<Flocker>();
    }
    Engine::Transform* MakePoint(Vector2 at, float z = 0) {
        Engine::Transform* point = GameObject::Create("Point")->GetTransform();
        point->SetPosition({at.x, at.y, z});
        return point;
    }
    // A child with a mesh 2 wide and 1 high, scaled by `scale`.
    static void AddMesh(Flocker* bird, float scale) {
        GameObject* body = GameObject::Create("Body");
        body->GetTransform()->SetParent(bird->GetTransform(), false);
        body->GetTransform()->SetLocalScale({scale, scale, 1});
        // Three corners are enough: they span -1 to 1 in x and -0.5 to 0.5 in y, so the bounds are
        // 2 by 1 before scaling.
        body->AddComponent<Engine::MeshFilter>()->SetSharedMesh(
            Engine::Mesh::Create({{-1, -0.5f, 0}, {1, -0.5f, 0}, {1, 0.5f, 0}}, {0, 1, 2}));
    }
    // Unwraps the references into plain pointers, so a test can compare the list, order included,
    // with a braced vector.
    static std::vector<Flocker*> Followers(Flocker* bird) {
        std::vector<Flocker*> list;
        for (const auto& f : bird->Followers())
            list.push_back(f.Get());
        return list;
    }
};

TEST_F(FlockerTest, LinksKeepTheFollowerListsRanksAndStatesTrue) {
    Flocker* head = MakeBird("Head", {0, 10});
    Flocker* a = MakeBird("A", {-1, 10});
    Flocker* b = MakeBird("B", {-1, 11});
    Flocker* c = MakeBird("C", {-2, 10});
    Step();
    head->SetHeadFollowing(MakePoint({0, 10}));
    EXPECT_EQ(head->State(), FlockerState::Waiting) << "a target makes an unknown bird wait";
    head->AddFollower(a);
    head->AddFollower(b);
    a->AddFollower(c);
    EXPECT_EQ(Followers(head), (std::vector<Flocker*>{a, b}));
    EXPECT_EQ(c->State(), FlockerState::Waiting) << "a follower takes its leader's state";

    struct Case {
        Flocker* bird;
        int rank, siblings, siblingRank;
    };
    // Rank counts the links up to the head, and the sibling rank is the place in the leader's
    // list. The head has no leader and counts as its own single sibling, while b, added second
    // under the head, is at place 1 of 2.
    for (const Case& k : {Case{head, 0, 1, 0}, Case{a, 1, 2, 0}, Case{b, 1, 2, 1}, Case{c, 2, 1, 0}}) {
        EXPECT_EQ(k.bird->Rank(), k.rank) << k.bird->GetGameObject()->Name();
        EXPECT_EQ(k.bird->SiblingCount(), k.siblings) << k.bird->GetGameObject()->Name();
        EXPECT_EQ(k.bird->SiblingRank(), k.siblingRank) << k.bird->GetGameObject()->Name();
    }

    // Moving to another leader leaves the old one's list; a target of its own leaves any leader.
    b->AddFollower(c);
    // Nothing took c off a by hand; AddFollower on the new leader did both halves of the move.
    EXPECT_TRUE(Followers(a).empty());
    EXPECT_EQ(Followers(b), (std::vector<Flocker*>{c}));
    // b now heads a separate tree and keeps c, so calls on the old head no longer reach either of
    // them.
    b->SetHeadFollowing(MakePoint({5, 10}));
    EXPECT_EQ(Followers(head), (std::vector<Flocker*>{a}));
    EXPECT_EQ(b->Following(), nullptr);

    head->Follow();
    EXPECT_EQ(a->State(), FlockerState::Following);
    EXPECT_EQ(c->State(), FlockerState::Waiting) << "c is in b's tree now";
    // Set on the head but read from a, since the pace is passed down the links. Wait below is
    // likewise called on the head alone and brings a from 0.4 back to 1.
    head->SetMaxSpeedScale(0.4f);
    EXPECT_FLOAT_EQ(a->MaxSpeedScale(), 0.4f);
    head->Wait();
    EXPECT_FLOAT_EQ(a->MaxSpeedScale(), 1) << "waiting restores the pace";
}

TEST_F(FlockerTest, FollowersKeepAnExplicitOffsetExactlyAndOtherwiseTheOneTheyJoinedWith) {
    struct Case {
        std::string name;
        bool explicitOffset;
        Vector2 placed;
        Vector2 expected;
    };
    // The explicit bird joins at (-1, 0) from the head and has to fly to (-2, 1.5). The captured
    // one is already in place: (-1.5, 9.25) - (0, 10) = (-1.5, -0.75).
    const Case cases[] = {{"explicit", true, {-1, 10}, {-2, 1.5f}},
                          {"captured", false, {-1.5f, 9.25f}, {-1.5f, -0.75f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Flocker* head = MakeBird("Head", {0, 10});
        Flocker* follower = MakeBird("Follower", c.placed);
        // With a body 2 wide, the zero follow distance checked below comes from using an offset
        // and not from the lack of a width.
        AddMesh(follower, 1);
        Step();
        head->SetHeadFollowing(MakePoint({0, 10}));
        if (c.explicitOffset)
            head->AddFollower(follower, c.expected);
        else
            head->AddFollower(follower);
        EXPECT_TRUE(follower->UseFollowingOffset());
        EXPECT_EQ(follower->FollowDistance(), 0);
        EXPECT_NEAR(follower->FollowingOffset().x, c.expected.x, 1e-5f);
        EXPECT_NEAR(follower->FollowingOffset().y, c.expected.y, 1e-5f);
        Step(180);
        // Measured against the head and not the world, so a small drift of the head does not count
        // as an error of the follower.
        const Vector2 at = follower->Position() - head->Position();
        EXPECT_NEAR(at.x, c.expected.x, 0.01f);
        EXPECT_NEAR(at.y, c.expected.y, 0.01f);
        // Both birds go before the next case, which makes a new pair at the head's same spot.
        Engine::Object::Destroy(head->GetGameObject());
        Engine::Object::Destroy(follower->GetGameObject());
    }
}

TEST_F(FlockerTest, TheLengthComesFromTheScaledMeshAndTheLeadersWidth) {
    Flocker* leader = MakeBird("Leader", {0, 10});
    Flocker* bird = MakeBird("Bird", {-1, 10});
    AddMesh(bird, 0.5f);
    leader->SetWidth(3);
    bird->InitLength();
    EXPECT_FLOAT_EQ(bird->Width(), 1);
    // Without a leader the distance is a gap of 0.1 plus half the bird's own width: 2 * 0.5 = 1
    // wide, so 0.6.
    EXPECT_FLOAT_EQ(bird->FollowDistance(), 0.1f + 0.5f);
    bird->SetFollowing(leader);
    // The distance depends on the leader's width, so it is measured again after the link: 0.1 + (3
    // + 1) / 2 = 2.1.
    bird->InitLength();
    EXPECT_FLOAT_EQ(bird->FollowDistance(), 0.1f + (3 + 1) / 2.0f);
    EXPECT_EQ(MakeBird("Bare", {0, 0})->ScaledPrimaryMeshBounds().Size(), Vector3::Zero());
}

TEST_F(FlockerTest, FollowersWithoutAnOffsetFanOutBehindAMovingLeader) {
    Flocker* leader = MakeBird("Leader", {0, 10});
    Flocker* first = MakeBird("First", {-1, 10});
    Flocker* second = MakeBird("Second", {-1, 10});
    AddMesh(first, 1);
    AddMesh(second, 1);
    Step();
    leader->SetState(FlockerState::Waiting);
    for (Flocker* f : {first, second}) {
        // SetFollowing links without capturing an offset, unlike AddFollower, which leaves the
        // birds to the fan-out rule.
        f->SetFollowing(leader);
        f->InitLength();
    }
    // The leader has no target and is not updated here, so the velocity gives it a heading without
    // moving it.
    leader->SetVelocity({10, 0});
    const float d = first->FollowDistance();
    // The leader has no mesh and adds no width, so this is 0.1 + (0 + 2) / 2 = 1.1.
    EXPECT_FLOAT_EQ(d, 0.1f + 1);
    // Leader still, heading right: 60 degrees apart, centred on straight behind.
    for (int i = 0; i < 300; ++i) {
        // The arguments are the bird's index among its siblings and their number. Both birds start
        // at the same point, so the index is what sends them to different sides.
        first->ManualUpdate(0, 2);
        second->ManualUpdate(1, 2);
    }
    // Straight behind is 180 degrees, so the two sit at 150 and 210. At a distance of 1.1 that is
    // about (-0.953, 0.55) and (-0.953, -0.55).
    const Vector2 expected[] = {Vector2(-0.8660254f, 0.5f) * d, Vector2(-0.8660254f, -0.5f) * d};
    for (int i = 0; i < 2; ++i) {
        const Vector2 at = (i == 0 ? first : second)->Position() - leader->Position();
        EXPECT_NEAR(at.x, expected[i].x, 0.01f) << i;
        EXPECT_NEAR(at.y, expected[i].y, 0.01f) << i;
    }
}

TEST_F(FlockerTest, AStepBoundsTheSpeedFlipsTheArtworkAndLayersTheBirdBehindItsTarget) {
    struct Case {
        std::string name;
        Vector2 target;
        float scale;
        float flipY;
    };
    // Targets 100 away keep the bird at full speed for the whole run: 15 * 1 = 15 on the left, 15
    // * 0.5 = 7.5 on the right. Flying left mirrors the artwork in y, flying right does not.
    const Case cases[] = {{"far left", {-100, 10}, 1, -1}, {"far right", {100, 10}, 0.5f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Flocker* bird = MakeBird("Bird", {0, 10});
        GameObject* art = GameObject::Create("Art");
        art->GetTransform()->SetParent(bird->GetTransform(), false);
        bird->SetFlipTransform(art->GetTransform());
        Step();
        bird->SetHeadFollowing(MakePoint(c.target, 4));
        bird->SetMaxSpeedScale(c.scale);
        Step(60);
        EXPECT_NEAR(bird->Velocity().Magnitude(), 15 * c.scale, 1e-3f);
        EXPECT_EQ(art->GetTransform()->LocalScale(), Vector3(1, c.flipY, 1));
        // The target's depth of 4 plus 0.01 puts the bird just behind it.
        EXPECT_FLOAT_EQ(bird->Z(), 4.01f);
        Engine::Object::Destroy(bird->GetGameObject());
    }

    // Without a pace the bird stays; a target below its lowest level brings it down only that far.
    Flocker* idle = MakeBird("Idle", {0, 10});
    Step();
    idle->SetHeadFollowing(MakePoint({5, -50}));
    idle->SetMaxSpeedScale(0);
    Step(30);
    // An exact comparison, because a pace of 0 must not let even a small step through.
    EXPECT_EQ(idle->Position(), Vector2(0, 10));
    idle->SetMaxSpeedScale(1);
    Step(240);
    // The lowest level is checked as a range, and the bird is then compared with its own level
    // instead of a fixed height. The target at -50 would otherwise pull it far lower.
    EXPECT_GE(idle->MinimumLevel(), 0.5f);
    EXPECT_LE(idle->MinimumLevel(), 2.5f);
    EXPECT_NEAR(idle->Position().y, idle->MinimumLevel(), 0.05f);
}

TEST_F(FlockerTest, OnlyTheHeadRunsARoutineAndItEndsWithItsTarget) {
    Flocker* head = MakeBird("Head", {0, 10});
    Flocker* follower = MakeBird("Follower", {-1, 10});
    Step();
    Engine::Transform* point = MakePoint({0, 10});
    head->SetHeadFollowing(point);
    head->AddFollower(follower);
    // The routine is there as soon as the target is set, before another frame has run.
    EXPECT_EQ(head->RunningRoutineCount(), 1u);
    EXPECT_EQ(follower->RunningRoutineCount(), 0u);
    point->SetPosition({4, 12, 0});
    Step(120);
    // The follower starts at x = -1 and keeps its offset of (-1, 0). With the head bound for x = 4
    // it should near 3, so passing 2 shows that it was carried along.
    EXPECT_GT(follower->Position().x, 2) << "the head's routine steps its follower";

    Engine::Object::Destroy(point->GetGameObject());
    // Leaves the routine frames in which to notice that its target is gone and to end.
    Step(2);
    EXPECT_EQ(head->RunningRoutineCount(), 0u);
    // Positions are taken after the routine has ended, so exact equality ten frames later shows
    // that nothing else moves the birds.
    const Vector2 still[] = {head->Position(), follower->Position()};
    Step(10);
    EXPECT_EQ(head->Position(), still[0]);
    EXPECT_EQ(follower->Position(), still[1]);
}

TEST_F(FlockerTest, ABirdWithoutLinksTakesItsDefaultHeadOrLeaderAtStart) {
    Engine::Transform* point = MakePoint({0, 10});
    Flocker* leader = MakeBird("Leader", {0, 10});
    leader->SetDefaultHead(point);
    Flocker* follower = MakeBird("Follower", {-1, 9});
    follower->SetDefaultFollowing(leader);
    // The defaults are set before this first step because the birds read them when they start.
    Step();
    EXPECT_EQ(leader->HeadFollowing(), point);
    EXPECT_EQ(follower->Following(), leader);
    EXPECT_TRUE(follower->UseFollowingOffset());
    // A default leader captures the offset as AddFollower does: (-1, 9) - (0, 10) = (-1, -1).
    EXPECT_EQ(follower->FollowingOffset(), Vector2(-1, -1));
}

} // namespace
