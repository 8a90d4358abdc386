/*
 * Follows a flock from waiting birds to an escort of the plane and back again. MakeFlock builds
 * the flock and runs its first frame, which makes the birds. ContactAt and TapAt are the two ways
 * a test sets off the chase, which gives the plane a buff whose effect then leads the birds until
 * the buff ends. Rows reads the formation through the leader links, and the fixture's plane,
 * camera and templates are shared by these helpers, so a test that needs a fresh scene per case
 * runs TearDown and SetUp itself.
 */
#include "InteractiveTest.h"
#include "TouchSteps.h"

#include "src/game/flying/CameraController.h"
#include "src/game/flying/buffs/Buff.h"
#include "src/game/flying/buffs/BuffController.h"
#include "src/game/flying/buffs/FlockBuffEffect.h"
#include "src/game/interactive/Flock.h"
#include "src/game/interactive/Flocker.h"
#include "src/game/moments/MomentInfo.h"
#include "src/game/moments/MomentTrigger.h"

#include "engine/core/LogType.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using Aerivo::Flying::Buffs::BuffController;
using Aerivo::Flying::Buffs::FlockBuffEffect;
using Aerivo::Flying::Buffs::IBuff;
using Aerivo::Interactive::Flock;
using Aerivo::Interactive::Flocker;
using Engine::Vector2;
using FlockState = Flock::FlockState;
using FlockerState = Flocker::FlockerState;
using Aerivo::Flying::PassengerReaction;
using Engine::GameObject;
using InteractiveTest::Shared;

// A flight camera that stays where the test puts it.
class StillCamera : public Aerivo::Flying::CameraController {
protected:
    // With the base class's update left out nothing moves the camera between frames, and TapAt's
    // fixed conversion from world to pixels depends on that.
    void LateUpdate() override {}
};

// The plane of the interactive fixture, buffable (it flies), and a flight camera over (0, 10): 200 x 100 pixels,
// ten per unit. Bird and buff templates are scene objects far away; flocks wait at height 10, above the level
// birds keep to.
class FlockTest : public InteractiveTest::InteractiveTest {
public:
    // The bird and the buff are ordinary scene objects that flocks take as templates through
    // Shared. A test that changes one has to do so before the flock makes copies of it.
    GameObject* bird = nullptr;
    GameObject* buff = nullptr;
    std::shared_ptr<Aerivo::Moments::MomentInfo> moment;

    void SetUp() override {
        InteractiveTest::SetUp();
        plane->SetIsFlying(true);
        // TapAt is written for this resolution and for the camera's place and default orthographic
        // size, which is not set here. Changing one of them means changing TapAt too.
        Engine::Screen::SetResolution(200, 100);
        GameObject* eye = GameObject::Create("Flight Camera");
        eye->GetTransform()->SetPosition({0, 10, -10});
        auto* camera = eye->AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetEnabled(false);
        eye->AddComponent<StillCamera>();

        bird = GameObject::Create("Bird");
        bird->GetTransform()->SetPosition({1000, 1000, 0});
        bird->AddComponent<Flocker>();
        buff = GameObject::Create("Flock Buff");
        buff->GetTransform()->SetPosition({1000, 1000, 0});
        buff->AddComponent<Aerivo::Flying::Buffs::Buff>();
        // The birds' pace runs down over four seconds. The chase test relies on this number for
        // the pace it expects after three.
        buff->AddComponent<FlockBuffEffect>()->SetDecaySpeedTime(4);
        moment = std::make_shared<Aerivo::Moments::MomentInfo>();
        moment->SetName("Flock");
        moment->SetPassengerReaction(PassengerReaction::Excited);
    }

    // A flock of `count` birds at the position, still (its head-follow point does not circle) unless `circling`.
    Flock* MakeFlock(Vector2 at, int count = 6, bool circling = false, bool withBuff = true) {
        // Everything is set before the step, because the first frame makes the birds from these
        // values. On return the head and its followers are in place.
        GameObject* object = GameObject::Create("Flock");
        object->GetTransform()->SetPosition({at.x, at.y, 0});
        object->AddComponent<Aerivo::Moments::MomentTrigger>()->SetMomentInfo(moment);
        auto* flock = object->AddComponent<Flock>();
        flock->SetFlockerPrefabs({Shared(bird)});
        flock->SetSpawnCount(count);
        flock->SetAnimateHeadDuringWait(circling);
        if (withBuff) flock->SetBuffPrefab(Shared(buff));
        Step();
        return flock;
    }
    // Birds by row, following the leader links from the head.
    static std::vector<std::vector<Flocker*>> Rows(Flock* flock) {
        // Starts from the head and collects the followers of the row before until a row has none.
        // The flock must have a head, since the first pass already reads its followers.
        std::vector<std::vector<Flocker*>> rows{{flock->HeadFlocker()}};
        while (true) {
            std::vector<Flocker*> next;
            for (Flocker* b : rows.back())
                for (const auto& f : b->Followers())
                    next.push_back(f.Get());
            if (next.empty()) return rows;
            rows.push_back(next);
        }
    }
    static std::vector<size_t> RowSizes(Flock* flock) {
        std::vector<size_t> sizes;
        for (const auto& row : Rows(flock))
            sizes.push_back(row.size());
        return sizes;
    }
    // A tap at a world point of the camera's view.
    void TapAt(Vector2 world) {
        // The view's centre, world (0, 10), is pixel (100, 50), and a unit is ten pixels. A tap at
        // (-1.5, 9.6) thus lands on pixel (85, 46).
        const float x = 100 + 10 * world.x;
        const float y = 50 + 10 * (world.y - 10);
        // The touch begins and ends at the same pixel, so it reads as a tap and not as a drag.
        Support::PlayTouches(Host(), {{0, 1, "Began", x, y}, {1, 1, "Ended", x, y}});
        Step(3);
    }
    // The plane flies into the point's circle and out again.
    void ContactAt(Vector2 world) {
        // Leaves the plane at (-20, 0), clear of the flocks. A test that wants it elsewhere has to
        // move it after this call.
        plane->GetTransform()->SetPosition({world.x, world.y, 0});
        Step(2);
        plane->GetTransform()->SetPosition({-20, 0, 0});
        Step(2);
    }
    static FlockBuffEffect* EffectOf(IBuff* held) {
        return held->Transform()->GetGameObject()->GetComponent<FlockBuffEffect>();
    }
    // Null stands for no buff and also for more than one, so a result means the plane holds
    // exactly one.
    IBuff* PlaneBuff() {
        std::vector<IBuff*> held = BuffController::Instance()->BuffsOf(plane);
        return held.size() == 1 ? held.front() : nullptr;
    }
    void StepFor(float seconds) {
        const float end = Engine::Time::Time() + seconds;
        // The small margin keeps rounding in the summed frame times from costing an extra step.
        while (Engine::Time::Time() < end - 1e-4f)
            Step();
    }
};

TEST_F(FlockTest, BirdsFormRowsThatTrailTheHeadAndSpreadAcrossItsLine) {
    struct Case {
        int count;
        std::vector<size_t> rows;
    };
    // Six birds fill three rows, four leave the last row short, and one is a head alone.
    for (const Case& c : {Case{6, {1, 2, 3}}, Case{4, {1, 2, 1}}, Case{1, {1}}}) {
        SCOPED_TRACE(c.count);
        Flock* flock = MakeFlock({0, 10}, c.count);
        EXPECT_EQ(RowSizes(flock), c.rows);
        EXPECT_EQ(flock->FlockerList().size(), static_cast<size_t>(c.count - 1)) << "the head is not in the list";
        const Vector2 head = flock->HeadFlocker()->Position();
        const auto rows = Rows(flock);
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t col = 0; col < rows[r].size(); ++col) {
                Flocker* b = rows[r][col];
                EXPECT_EQ(b->Transform()->Parent(), flock->Transform());
                // Row r lies r units behind the head and is centred on its line. With the head at
                // (0, 10), the third row has x -2 and y 9, 10 and 11.
                const Vector2 expected(head.x - static_cast<float>(r),
                                       head.y + static_cast<float>(col) - static_cast<float>(r) / 2);
                EXPECT_NEAR(b->Position().x, expected.x, 1e-4f) << r << "," << col;
                EXPECT_NEAR(b->Position().y, expected.y, 1e-4f) << r << "," << col;
            }
        Engine::Object::Destroy(flock->GetGameObject());
        // Destroy takes effect with the frame, so the old flock has to be stepped away before
        // another is made in the same place.
        Step();
    }
    // Third row of six: the first bird follows the first of the second row, the other two the second.
    Flock* flock = MakeFlock({0, 10}, 6);
    const auto rows = Rows(flock);
    EXPECT_EQ(rows[2][0]->Following(), rows[1][0]);
    EXPECT_EQ(rows[2][1]->Following(), rows[1][1]);
    EXPECT_EQ(rows[2][2]->Following(), rows[1][1]);
    Engine::Object::Destroy(flock->GetGameObject());
    Step();

    // The list takes a bird's followers together, then the followers of each of them in turn: with ten birds the
    // first of the fourth row comes right after its leader's row-mates of the third, before the second row's rest.
    Flock* ten = MakeFlock({0, 10}, 10);
    const auto r = Rows(ten);
    ASSERT_EQ(RowSizes(ten), (std::vector<size_t>{1, 2, 3, 4}));
    // Traced from the head: its followers r[1][0] and r[1][1] come first. Then the branch of
    // r[1][0] is followed to its end, giving r[2][0] and r[3][0]. After that r[1][1] adds r[2][1]
    // and r[2][2], whose own followers, one and two birds, close the list.
    EXPECT_EQ(ten->FlockerList(),
              (std::vector<Flocker*>{r[1][0], r[1][1], r[2][0], r[3][0], r[2][1], r[2][2], r[3][1], r[3][2], r[3][3]}));
}

TEST_F(FlockTest, ABirdThatCannotBeMadeIsSkippedAndTheNextTakesItsPlace) {
    GameObject* broken = GameObject::Create("Not a bird");
    broken->GetTransform()->SetPosition({1000, 1000, 0});
    GameObject* object = GameObject::Create("Flock");
    object->GetTransform()->SetPosition({0, 10, 0});
    auto* flock = object->AddComponent<Flock>();
    // One template lacks a Flocker, one is a real bird and one is empty, so a draw can fail in two
    // different ways.
    flock->SetFlockerPrefabs({Shared(broken), Shared(bird), Engine::Asset<GameObject>()});
    flock->SetBuffPrefab(Shared(buff));
    flock->SetSpawnCount(12);
    Step();
    // The head is not in the list, so it is added here. The exact number depends on the draw, and
    // the test asks just that some picks failed and some did not.
    const size_t made = flock->FlockerList().size() + 1;
    ASSERT_GT(made, 1u);
    ASSERT_LT(made, 12u) << "the seeded draw picks the broken templates too";
    // No gaps: every row but the last is full.
    const auto sizes = RowSizes(flock);
    // Written as r + 1 < size so that nothing is subtracted from an unsigned size. The last row is
    // left out because it may be partly filled.
    for (size_t r = 0; r + 1 < sizes.size(); ++r)
        EXPECT_EQ(sizes[r], r + 1);
    EXPECT_GT(CountLogs(Engine::LogType::Error, "carries no Flocker"), 0u);
    // Counts the birds through the hierarchy, not the flock's own list, so a leftover copy that
    // the flock does not know of would show.
    EXPECT_EQ(object->GetComponentsInChildren<Flocker>().size(), made) << "the broken copies are gone";
}

TEST_F(FlockTest, AFlockWithoutAHeadBirdIsNeverReadyAndAnswersNoCullingRule) {
    GameObject* object = GameObject::Create("Flock");
    object->GetTransform()->SetPosition({0, 10, 0});
    auto* flock = object->AddComponent<Flock>();
    flock->SetBuffPrefab(Shared(buff));
    Step();
    EXPECT_EQ(flock->State(), FlockState::Waiting);
    EXPECT_EQ(flock->HeadFlocker(), nullptr);
    EXPECT_FALSE(flock->IsReady());
    // This is the centre of the flock's circle, where a flock with a head would begin the chase.
    ContactAt({1, 11});
    EXPECT_EQ(flock->State(), FlockState::Waiting);
    // The answer is a rule that can be called, and an empty one leaves the decision to the
    // spawner. That differs from a rule that answers false, which keeps the flock.
    EXPECT_FALSE(flock->CanBeDistanceCulled());
    // Several frames have gone by since the first, so this also checks that the complaint is not
    // repeated.
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "no bird"), 1u);
}

TEST_F(FlockTest, TheHeadFollowPointRunsAFigureEightFromSixUnitsLeftOfItsStart) {
    Flock* flock = MakeFlock({0, 10}, 1, true);
    Engine::Transform* follow = flock->HeadFollowTransform();
    EXPECT_EQ(follow->GetGameObject()->Name(), "Flock Head Follow");
    EXPECT_EQ(follow->Parent(), flock->Transform());
    // The start point lies one unit right of and above the flock: (0, 10) gives (1, 11).
    const Engine::Vector3 start = flock->HeadFollowStartPosition();
    EXPECT_NEAR(start.x, 1, 1e-4f);
    EXPECT_NEAR(start.y, 11, 1e-4f);
    struct Case {
        float time, x, y;
    };
    // One circle of radius 3 to the left, then one to the right, 8 s each, changing at the start point.
    const Case cases[] = {{0, -6, 0}, {2, -3, 3}, {4, 0, 0},    {6, 3, -3}, {8, 6, 0},
                          {10, 3, 3}, {12, 0, 0}, {14, -3, -3}, {16, -6, 0}};
    for (const Case& c : cases) {
        // Waits on the flock's own state time, which the path follows. The cases must be in rising
        // order, because time cannot be taken back.
        while (flock->StateTime() < c.time - 1e-4f)
            Step();
        const Engine::Vector3 p = follow->Position() - start;
        EXPECT_NEAR(p.x, c.x, 0.05f) << c.time;
        EXPECT_NEAR(p.y, c.y, 0.05f) << c.time;
    }
    // The head waits one unit left of and below the point. It flies after a moving target and lags
    // behind, hence the wide tolerance.
    EXPECT_LT(
        (flock->HeadFlocker()->Position() - Vector2(follow->Position().x - 1, follow->Position().y - 1)).Magnitude(),
        1.5f)
        << "the head keeps its offset from the point";
}

TEST_F(FlockTest, PlaneContactOrATapNearAFollowerStartsTheChaseATapOnTheHeadAloneDoesNot) {
    struct Case {
        std::string name;
        // A pointer to the helper lets contacts and taps run through the same checks.
        void (FlockTest::*start)(Vector2);
        Vector2 at;
        bool chases;
    };
    // The head waits at (0, 10), the second row at (-1, 9.5) and (-1, 10.5); the circle is around (1, 11).
    const Case cases[] = {{"contact", &FlockTest::ContactAt, {2, 12}, true},
                          {"tap on a follower", &FlockTest::TapAt, {-1.5f, 9.6f}, true},
                          {"tap on the head", &FlockTest::TapAt, {0, 10}, false},
                          {"tap just over 1 away", &FlockTest::TapAt, {-2.05f, 9.5f}, false},
                          {"contact outside the circle", &FlockTest::ContactAt, {5, 11}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A buff or a reaction left on the plane by one case would decide the next, so each gets a
        // scene of its own. The plane and the templates are new after this, and pointers from
        // before must not be used.
        TearDown();
        SetUp();
        Flock* flock = MakeFlock({0, 10}, 3);
        auto* flockBody = flock->GetComponent<Engine::Rigidbody2D>();
        ASSERT_NE(flockBody, nullptr) << "the circle's contacts reach the flock through a body of its own";
        EXPECT_EQ(flockBody->BodyType(), Engine::RigidbodyType2D::Kinematic);
        (this->*c.start)(c.at);
        IBuff* held = PlaneBuff();
        EXPECT_EQ(flock->State(), c.chases ? FlockState::BuffedPlane : FlockState::Waiting);
        EXPECT_EQ(held != nullptr, c.chases);
        if (!c.chases) {
            EXPECT_TRUE(plane->reactions.empty());
            continue;
        }
        FlockBuffEffect* effect = EffectOf(held);
        EXPECT_EQ(effect->Flock(), flock);
        EXPECT_EQ(flock->HeadFlocker()->HeadFollowing(), effect->GetTransform()) << "the birds chase the plane";
        for (Flocker* b : flock->FlockerList())
            EXPECT_EQ(b->State(), FlockerState::Following);
        ASSERT_EQ(plane->reactions.size(), 1u);
        EXPECT_EQ(plane->reactions[0].first, PassengerReaction::Excited);
        EXPECT_FALSE(plane->reactions[0].second) << "not forced";
        // Here there is a rule, and it answers false, whereas a waiting flock returns none.
        EXPECT_FALSE(flock->CanBeDistanceCulled()(0)) << "an escort is never culled";
    }
}

TEST_F(FlockTest, TheChasingBirdsCatchUpWithThePlaneAndSlowAsTheBuffRunsOut) {
    Flock* flock = MakeFlock({0, 10}, 3);
    ContactAt({1, 11});
    // ContactAt has left the plane at (-20, 0). Moving it to (20, 10) gives the birds some
    // distance to make up.
    plane->GetTransform()->SetPosition({20, 10, 0});
    StepFor(2.5f);
    // The head keeps the offset it had from its waiting point, (-1, -1), now from the plane.
    const Vector2 head = flock->HeadFlocker()->Position() - plane->Position();
    EXPECT_LT((head - Vector2(-1, -1)).Magnitude(), 0.5f);
    StepFor(0.5f);
    // Three of the four seconds of decay are gone, which leaves a quarter of the pace. The few
    // frames ContactAt ran after the contact fit in the tolerance.
    EXPECT_NEAR(flock->HeadFlocker()->MaxSpeedScale(), 0.25f, 0.02f) << "the flock buff slows the whole tree";
    for (Flocker* b : flock->FlockerList())
        EXPECT_FLOAT_EQ(b->MaxSpeedScale(), flock->HeadFlocker()->MaxSpeedScale());
}

TEST_F(FlockTest, ASecondFlockMergesIntoTheEscortAndDisappears) {
    Flock* escort = MakeFlock({0, 10}, 6);
    Flock* second = MakeFlock({40, 10}, 2);
    // The reference turns false if the bird is destroyed, so it is asked before the plain pointers
    // below are followed.
    const Engine::Ref<Flocker> heldHead(second->HeadFlocker());
    Flocker* secondHead = second->HeadFlocker();
    Flocker* secondTail = second->FlockerList().front();
    const Engine::Ref<GameObject> secondObject(second->GetGameObject());
    ContactAt({1, 11});
    // Gives the escort a pace unlike that of a fresh flock, so joining birds that kept their own
    // would be noticed. The check further down compares with the escort's pace at that moment and
    // not with 0.75, since the buff's effect changes it as well.
    escort->SetMaxSpeedScale(0.75f);
    ContactAt({41, 11});

    EXPECT_EQ(BuffController::Instance()->BuffsOf(plane).size(), 1u) << "the buff was refreshed";
    EXPECT_EQ(EffectOf(PlaneBuff())->Flock(), escort);
    EXPECT_FALSE(secondObject) << "the second flock is gone";
    ASSERT_TRUE(heldHead) << "its birds live on in the escort";
    // The escort's rows were 1, 2, 3: the joining birds open the fourth row.
    const auto rows = Rows(escort);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[3], (std::vector<Flocker*>{secondHead, secondTail}));
    EXPECT_EQ(secondHead->Following(), rows[2][0]);
    EXPECT_EQ(secondTail->Following(), rows[2][1]);
    const Vector2 offsets[] = {secondHead->FollowingOffset(), secondTail->FollowingOffset()};
    // One unit back, and sideways the column less half the row number, 3: 0 - 1.5 = -1.5 for the
    // first bird and 1 - 1.5 = -0.5 for the second.
    EXPECT_EQ(offsets[0], Vector2(-1, -1.5f));
    EXPECT_EQ(offsets[1], Vector2(-1, -0.5f));
    for (Flocker* b : {secondHead, secondTail}) {
        EXPECT_EQ(b->Transform()->Parent(), escort->Transform());
        EXPECT_FLOAT_EQ(b->MaxSpeedScale(), escort->MaxSpeedScale()) << "the joining birds take the escort's pace";
        EXPECT_EQ(b->State(), FlockerState::Following);
    }
    EXPECT_EQ(plane->reactions.size(), 2u);
}

TEST_F(FlockTest, OnBuffEndTheBirdsGatherWhereThePlaneWasAndIgnoreContactButNotTapsForThreeSeconds) {
    struct Case {
        std::string name;
        float after;
        bool tap;
        bool chases;
    };
    // The waits lie on both sides of the three seconds. The contact's two frames add about 0.03 s
    // to 2.9 s, which still stays below the limit.
    const Case cases[] = {{"contact at once", 0.5f, false, false},
                          {"contact after 2.9 s", 2.9f, false, false},
                          {"contact after 3.1 s", 3.1f, false, true},
                          {"a tap at once", 0.5f, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Flock* flock = MakeFlock({0, 10}, 3);
        ContactAt({1, 11});
        IBuff* held = PlaneBuff();
        ASSERT_NE(held, nullptr);
        plane->GetTransform()->SetPosition({5, 12, 0});
        StepFor(1);
        // Taken right before the buff is removed. No frame runs until it is compared, so the
        // places must be exactly equal.
        const Vector2 follower = flock->FlockerList().front()->Position();
        BuffController::Instance()->RemoveBuff(held, plane);
        // Moved off before the next frame, because the flock now waits just where the plane was.
        plane->GetTransform()->SetPosition({-20, 0, 0});

        EXPECT_EQ(flock->State(), FlockState::Waiting);
        const Engine::Vector3 at = flock->Transform()->Position();
        EXPECT_NEAR(at.x, 5, 1e-4f);
        EXPECT_NEAR(at.y, 12, 1e-4f);
        // After a chase the head's point starts from the plane's own place, without the (1, 1)
        // offset a newly made flock gives it.
        EXPECT_NEAR((flock->HeadFollowStartPosition() - Engine::Vector3(5, 12, 0)).Magnitude(), 0, 1e-4f);
        EXPECT_EQ(flock->HeadFlocker()->HeadFollowing(), flock->HeadFollowTransform());
        EXPECT_EQ(flock->FlockerList().front()->Position(), follower) << "the birds keep their places";
        for (Flocker* b : flock->FlockerList()) {
            EXPECT_EQ(b->State(), FlockerState::Waiting);
            EXPECT_FLOAT_EQ(b->MaxSpeedScale(), 1);
        }
        EXPECT_FALSE(flock->CanBeDistanceCulled());

        StepFor(c.after);
        // Read after the wait, because the birds have been flying towards the gathering point in
        // the meantime. The tap is then aimed 0.3 beside the follower, well within its reach of
        // one unit.
        const Vector2 nearFollower = flock->FlockerList().front()->Position();
        if (c.tap)
            TapAt({nearFollower.x + 0.3f, nearFollower.y});
        else
            ContactAt({6, 13});
        EXPECT_EQ(flock->State(), c.chases ? FlockState::BuffedPlane : FlockState::Waiting);
    }
}

TEST_F(FlockTest, AFlockWhoseBuffNoFlockEffectTookIsLeftToTheSpawnersRule) {
    // The buff comes without a flock effect, or not at all (the plane cannot be buffed).
    for (bool buffable : {true, false}) {
        SCOPED_TRACE(buffable);
        TearDown();
        SetUp();
        plane->SetIsFlying(buffable);
        buff->GetComponent<FlockBuffEffect>()->SetEnabled(false);
        // Taken off the template before the flock is made, so the buff given to the plane carries
        // no effect that could lead the birds.
        Engine::Object::DestroyImmediate(buff->GetComponent<FlockBuffEffect>());
        Flock* flock = MakeFlock({0, 10}, 3);
        ContactAt({1, 11});
        // The flock enters this state on contact even when no escort comes of it. The state alone
        // therefore does not show that the birds are chasing.
        EXPECT_EQ(flock->State(), FlockState::BuffedPlane);
        EXPECT_EQ(flock->Escort(), nullptr);
        EXPECT_FALSE(flock->CanBeDistanceCulled()) << "not kept for good";
        EXPECT_EQ(flock->HeadFlocker()->HeadFollowing(), flock->HeadFollowTransform()) << "the birds stay";
        EXPECT_EQ(flock->HeadFlocker()->State(), FlockerState::Waiting);
    }
}

TEST_F(FlockTest, FlocksWithoutABuffOrAPlaneAreNeverReady) {
    Flock* unbuffed = MakeFlock({0, 10}, 3, false, false);
    ContactAt({1, 11});
    // The contact above is at the circle's centre and this tap is right on a follower. Both would
    // start the chase if the flock had a buff to give.
    TapAt({-1, 9.5f});
    EXPECT_EQ(unbuffed->State(), FlockState::Waiting);

    Flock* flock = MakeFlock({20, 10}, 3);
    EXPECT_TRUE(flock->IsReady());
    Engine::Object::Destroy(plane->GetGameObject());
    // The plane is gone once this frame has run, and the fixture's pointer to it must not be
    // followed from here on.
    Step();
    EXPECT_FALSE(flock->IsReady());
    flock->OnBuffEnded(nullptr);
    EXPECT_EQ(flock->State(), FlockState::Waiting) << "a buff end outside the chase does nothing";
}

TEST_F(FlockTest, ShiftsRelocationAndTravelSpawnKeepTheFlockTogether) {
    GameObject* root = GameObject::Create("World");
    GameObject* tile = GameObject::Create("Tile");
    tile->GetTransform()->SetParent(root->GetTransform());
    tile->GetTransform()->SetPosition({5, 0, 0});
    Flock* flock = MakeFlock({10, 10}, 3);
    // The tile stands at x 5, so the flock's local position changes while its world position is
    // kept. The next call moves it up to "World" and must keep the world position too.
    flock->Transform()->SetParent(tile->GetTransform(), true);
    flock->OnTravelSpawned(nullptr, nullptr);
    EXPECT_EQ(flock->Transform()->Parent(), root->GetTransform());
    EXPECT_EQ(flock->Transform()->Position(), Engine::Vector3(10, 10, 0)) << "the world position stays";

    const Engine::Vector3 start = flock->HeadFollowStartPosition();
    const Vector2 head = flock->HeadFlocker()->Position();
    flock->Shift({-4, 1});
    // (10, 10) moved by (-4, 1) is (6, 11). The start point is checked as well, since it is stored
    // as a position and has to be moved along.
    EXPECT_EQ(flock->Transform()->Position(), Engine::Vector3(6, 11, 0));
    EXPECT_EQ(flock->HeadFollowStartPosition(), start + Engine::Vector3(-4, 1, 0));
    EXPECT_EQ(flock->HeadFlocker()->Position(), head + Vector2(-4, 1)) << "the birds move with it";

    // A jump of the transform above: the flock goes along, then once more by the same amount.
    flock->PreShift();
    root->GetTransform()->SetPosition({2, 0, 0});
    flock->PostShift();
    // The jump of 2 carries the flock from x 6 to 8 as a child of "World", and PostShift adds the
    // same 2 again to make 10.
    EXPECT_EQ(flock->Transform()->Position(), Engine::Vector3(10, 11, 0));

    const Vector2 birdBefore = flock->FlockerList().back()->Position();
    flock->Relocate({-50, 3, 0});
    EXPECT_EQ(flock->Transform()->Position(), Engine::Vector3(-50, 3, 0));
    // Unlike Shift, Relocate moves the flock's own place and leaves the birds where they are in
    // the world, although they remain its children.
    EXPECT_EQ(flock->FlockerList().back()->Position(), birdBefore);
    EXPECT_EQ(flock->FlockerList().back()->Transform()->Parent(), flock->Transform());
}

} // namespace
