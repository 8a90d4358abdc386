/*
 * Drives the cloud's drop through its states, DropIn, Drop, DropOut and Idle, and checks what
 * falls, where it lands in the hierarchy and what plays meanwhile. MakeCloud writes a resource map
 * and a drop template, builds the cloud around them and runs one frame. Tests then either call
 * Execute, which walks the states as animations end, or Spawn, which drops at once without them.
 * Drops counts the results in the scene, and the cloud, body and multiplexer pointers it and the
 * tests share belong to the latest cloud.
 */
#include "InteractiveTest.h"
#include "MeshTestSupport.h"

#include "src/core/resources/ResourceReference.h"
#include "src/game/BounceScale.h"
#include "src/game/interactive/CloudStateMachineAction.h"
#include "src/game/particles/Emitter.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"

#include "engine/core/LogType.h"
#include "engine/core/Ref.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Aerivo::Interactive::CloudStateMachineAction;
using State = CloudStateMachineAction::ActionSpawnState;
using InteractiveTest::GameObject;
using InteractiveTest::Vector3;

// The resource map written by MakeCloud lists this guid for "Drop.template". The guid below
// belongs to the map itself, which makes it a handy example of an asset that exists but is no
// object.
constexpr const char* DropGuid = "000000000000000000000000000c1d01";
constexpr const char* MapGuid = "000000000000000000000000000c1d00";

// A cloud at (0, 5) under a "Tile" object, dropping "Drop.template" (an empty "Drop"). Unless asked otherwise it has
// a "Body" child with the swell and an "Animation" child whose multiplexer keys the looping "Idle" and the 0.3 s
// "DropIn", "Drop" and "DropOut".
class CloudTest : public InteractiveTest::InteractiveTest {
public:
    // The map and template are written first, so the reference can be resolved by the time the
    // action needs it. The reference and pool size are set before the step, so the action's first
    // frame already sees them. Without a multiplexer the `multiplexer` member is left as it was,
    // so a test that makes several clouds has to clear it itself.
    CloudStateMachineAction* MakeCloud(int pool = 5, bool withMultiplexer = true) {
        WriteSettings("Resources/ResourceMap.settings", MapGuid, "PelkCore.Resources.ResourceMap",
                      std::string(R"("m_Values": [{"AssetPath": "Assets/Resources/Drop.template", "Guid": ")") +
                          DropGuid + R"(", "AssetBundleName": "", "ResourcePath": "Drop"}])");
        Write("Resources/Drop.template", std::string(R"({"guid": ")") + DropGuid + R"(", "root": {"name": "Drop"}})");
        // Puts a level above the cloud. Unpooled copies go under the top of the hierarchy, and
        // with the cloud as its own top they could not be told from pooled ones.
        GameObject* tile = GameObject::Create("Tile");
        cloud = GameObject::Create("Cloud");
        cloud->GetTransform()->SetParent(tile->GetTransform(), false);
        cloud->GetTransform()->SetPosition({0, 5, 0});
        body = GameObject::Create("Body")->AddComponent<Aerivo::BounceScale>();
        body->GetTransform()->SetParent(cloud->GetTransform(), false);
        if (withMultiplexer) {
            GameObject* animation = GameObject::Create("Animation");
            animation->GetTransform()->SetParent(cloud->GetTransform(), false);
            for (const char* key :
                 {CloudStateMachineAction::ANIMATION_IDLE, CloudStateMachineAction::ANIMATION_DROPIN,
                  CloudStateMachineAction::ANIMATION_DROP, CloudStateMachineAction::ANIMATION_DROPOUT}) {
                // Three frames at 10 a second last 0.3 s, or 18 steps, well within StepOutOf's
                // limit.
                MeshTest::Rig rig = MeshTest::MakeRig(MeshTest::MakeAnimation(3, 1, 10, key), key);
                // The three drop animations must not loop, because the action moves on when they
                // end.
                rig.animator->SetIsLoop(std::string(key) == CloudStateMachineAction::ANIMATION_IDLE);
                rig.object->GetTransform()->SetParent(animation->GetTransform(), false);
            }
            multiplexer = animation->AddComponent<PelkMesh::MeshAnimatorMultiplexer>();
        }
        auto* action = cloud->AddComponent<CloudStateMachineAction>();
        action->SetSpawnObjectResourceReference(Reference(DropGuid));
        action->SetPoolAmount(pool);
        Step();
        return action;
    }
    static Engine::Asset<PelkCore::Resources::ResourceReference> Reference(const std::string& guid) {
        auto reference = std::make_shared<PelkCore::Resources::ResourceReference>();
        reference->SetGuid(guid);
        return reference;
    }
    // Answers "none" when there is no multiplexer or nothing current, and "?" when the current
    // animator is not keyed.
    std::string Showing() const {
        PelkMesh::MeshAnimator* current = multiplexer ? multiplexer->Animator() : nullptr;
        return current ? multiplexer->GetKey(current).value_or("?") : "none";
    }
    // Steps until the state changes, at most two seconds.
    void StepOutOf(CloudStateMachineAction* action) {
        // The state on entry is what counts, so a call made in Drop returns in DropOut. When the
        // limit runs out it returns without failing, and the caller's check has to notice.
        const State from = action->State();
        for (int frame = 0; frame < 120 && action->State() == from; ++frame)
            Step();
    }
    // Every dropped object in the scene (pooled ones under the cloud, new copies under the tile).
    std::vector<GameObject*> Drops() const {
        // Looks at direct children, first the cloud's and then the top object's. Pool objects
        // still waiting are inactive and are left out. The cloud must have a parent, or both
        // holders would be the same transform and its drops would count twice. Among copies under
        // the top object the newest comes last.
        std::vector<GameObject*> drops;
        for (Engine::Transform* holder : {cloud->GetTransform(), cloud->GetTransform()->Root()})
            for (Engine::Transform* child : holder->Children())
                if (child->GetGameObject()->Name() == "Drop(Clone)" && child->GetGameObject()->ActiveSelf())
                    drops.push_back(child->GetGameObject());
        return drops;
    }
    // These point into the scene and own nothing. Destroying the tile leaves them dangling until
    // the next MakeCloud.
    GameObject* cloud = nullptr;
    Aerivo::BounceScale* body = nullptr;
    PelkMesh::MeshAnimatorMultiplexer* multiplexer = nullptr;
};

// The plane's pass starts the drop: "DropIn", then "Drop", then the drop itself with "DropOut" showing, then "Idle".
TEST_F(CloudTest, APassPlaysTheDropInDropAndDropOutAnimationsAndDropsAsTheDropEnds) {
    CloudStateMachineAction* action = MakeCloud();
    EXPECT_EQ(action->State(), State::Idle);
    EXPECT_EQ(Showing(), "Idle");
    action->Execute(plane);
    EXPECT_EQ(action->State(), State::DropIn);
    EXPECT_EQ(Showing(), "DropIn");

    StepOutOf(action);
    EXPECT_EQ(action->State(), State::Drop);
    EXPECT_EQ(Showing(), "Drop");
    EXPECT_TRUE(Drops().empty()) << "nothing falls before the drop animation ends";
    // The swell belongs to the drop itself, so the body must still be at rest here although the
    // pass began two states ago.
    EXPECT_EQ(body->Velocity(), Vector3::Zero());

    StepOutOf(action);
    EXPECT_EQ(action->State(), State::DropOut);
    EXPECT_EQ(Showing(), "DropOut") << "the drop asks for no animation of its own";
    ASSERT_EQ(Drops().size(), 1u);
    EXPECT_EQ(Drops()[0], action->SpawnPool()[0].Get());
    // The cloud stands at (0, 5, 0) and the drop is put one unit along z, which gives (0, 5, 1).
    EXPECT_EQ(Drops()[0]->GetTransform()->Position(), Vector3(0, 5, 1)) << "in front of the cloud without points";
    EXPECT_NE(body->Velocity(), Vector3::Zero()) << "the cloud swells";

    StepOutOf(action);
    EXPECT_EQ(action->State(), State::Idle);
    EXPECT_EQ(Showing(), "Idle");
    EXPECT_TRUE(multiplexer->Animator()->IsPlaying());
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

// Another pass drops again at once in Drop only, where "Drop" goes on from its frame; elsewhere it changes nothing.
TEST_F(CloudTest, PassingAgainDropsExtraOnlyWhileTheDropPlays) {
    for (const State in : {State::DropIn, State::Drop, State::DropOut}) {
        SCOPED_TRACE(static_cast<int>(in));
        CloudStateMachineAction* action = MakeCloud();
        action->Execute();
        // Runs no round for DropIn, one for Drop and two for DropOut.
        while (action->State() != in)
            StepOutOf(action);
        Step(); // one frame into the state's animation
        const std::string showing = Showing();
        const int frame = multiplexer->Animator()->CurrentIndex();
        // Drops made so far: none in DropIn or Drop, one in DropOut, where the first pass has
        // already let go. After the second pass the counts are 0, 1 and 1.
        const size_t before = Drops().size();
        action->Execute(plane);
        EXPECT_EQ(action->State(), in);
        EXPECT_EQ(Showing(), showing);
        EXPECT_EQ(multiplexer->Animator()->CurrentIndex(), frame) << "not restarted";
        EXPECT_TRUE(multiplexer->Animator()->IsPlaying());
        EXPECT_EQ(Drops().size(), before + (in == State::Drop ? 1 : 0));
        // Destroying the top object takes the cloud and its pool along. The multiplexer went with
        // them, so the pointer is cleared.
        Engine::Object::DestroyImmediate(cloud->GetTransform()->Root()->GetGameObject());
        multiplexer = nullptr;
    }
}

// With nothing to wait for, each frame moves the drop on by one state.
TEST_F(CloudTest, WithoutAMultiplexerTheDropStatesAdvanceOnePerFrame) {
    CloudStateMachineAction* action = MakeCloud(5, false);
    action->Execute();
    // Execute has already put the action in DropIn, so the first step shows Drop. The fourth entry
    // checks that Idle holds and does not start over.
    const State expected[] = {State::Drop, State::DropOut, State::Idle, State::Idle};
    // The object falls on the second frame, with DropOut. It stays at one afterwards because a
    // pooled drop remains active when the cloud goes back to Idle.
    const size_t drops[] = {0, 1, 1, 1};
    for (size_t frame = 0; frame < 4; ++frame) {
        Step();
        EXPECT_EQ(action->State(), expected[frame]) << frame;
        EXPECT_EQ(Drops().size(), drops[frame]) << frame;
    }
    action->Execute();
    EXPECT_EQ(action->State(), State::DropIn) << "ready for the next pass";
}

TEST_F(CloudTest, ThePoolIsMadeOnceUnderTheCloudAndTheSixthDropReusesTheFirstObject) {
    CloudStateMachineAction* action = MakeCloud();
    // Held by reference, so the checks below see the pool as it is after the drops and not a copy
    // from before them.
    const std::vector<Engine::Ref<GameObject>>& pool = action->SpawnPool();
    ASSERT_EQ(pool.size(), 5u);
    for (const auto& object : pool) {
        EXPECT_EQ(object->GetTransform()->Parent(), cloud->GetTransform());
        EXPECT_FALSE(object->ActiveSelf()) << "waiting unseen";
    }
    // The point has no parent, so the position set for each drop is its world position and marks
    // which drop an object came from.
    Engine::Transform* point = GameObject::Create("Point")->GetTransform();
    action->SetSpawnFrom({point});
    for (int drop = 1; drop <= 6; ++drop) {
        point->SetPosition({static_cast<float>(drop), 0, 0});
        action->Spawn();
        // This is the slot of the next drop: 1 after the first, 0 after the fifth as it wraps
        // round, and 1 again after the sixth.
        EXPECT_EQ(action->CurrentPoolItem(), drop % 5) << drop;
    }
    ASSERT_EQ(action->SpawnPool().size(), 5u) << "never more than the pool";
    // Drop 6 took the first object again; the others stay where drops 2 to 5 put them.
    const float droppedAt[] = {6, 2, 3, 4, 5};
    for (size_t i = 0; i < pool.size(); ++i) {
        EXPECT_TRUE(pool[i]->ActiveSelf()) << i;
        EXPECT_EQ(pool[i]->GetTransform()->Position(), Vector3(droppedAt[i], 0, 1)) << i;
    }
    EXPECT_EQ(Drops().size(), 5u);

    // One destroyed by its own logic is made again in its turn.
    Engine::Object::DestroyImmediate(pool[1].Get());
    // After six drops the next slot is 1, just the one emptied above. The first of these two drops
    // meets the empty slot, and the second goes on to slot 2.
    action->Spawn();
    action->Spawn();
    EXPECT_EQ(Drops().size(), 5u);
    EXPECT_NE(action->SpawnPool()[1].Get(), nullptr);
}

// Without a pool each drop is a new object under the top of the cloud's hierarchy, at the next shuffled point.
TEST_F(CloudTest, WithoutAPoolEveryDropIsANewObjectAtTheNextDropPoint) {
    // Zero and a negative amount both mean no pool.
    for (int pool : {0, -1}) {
        SCOPED_TRACE(pool);
        CloudStateMachineAction* action = MakeCloud(pool);
        std::vector<Engine::Ref<Engine::Transform>> points;
        for (float x : {-1.0f, 1.0f}) {
            GameObject* point = GameObject::Create("Point");
            point->GetTransform()->SetParent(cloud->GetTransform(), false);
            // Relative to the cloud at (0, 5) these are world points (-1, 4) and (1, 4). The drops
            // are therefore expected at y 4, and at z 1 for the step in front.
            point->GetTransform()->SetLocalPosition({x, -1, 0});
            points.push_back(point->GetTransform());
        }
        action->SetSpawnFrom(points);
        // Zero is neither point's x, so the first drop passes the comparison below.
        float last = 0;
        for (size_t drop = 1; drop <= 4; ++drop) {
            action->Spawn();
            ASSERT_EQ(Drops().size(), drop);
            Engine::Transform* dropped = Drops().back()->GetTransform();
            EXPECT_EQ(dropped->Parent(), cloud->GetTransform()->Root());
            EXPECT_EQ(std::fabs(dropped->Position().x), 1.0f);
            // With two points this makes the drops alternate strictly. It has to hold from the
            // second drop to the third too, where both points have been used once and the order
            // begins again.
            EXPECT_NE(dropped->Position().x, last) << "never the same point twice in a row";
            EXPECT_EQ(dropped->Position().y, 4.0f);
            EXPECT_EQ(dropped->Position().z, 1.0f);
            last = dropped->Position().x;
        }
        EXPECT_TRUE(action->SpawnPool().empty());
        Engine::Object::DestroyImmediate(cloud->GetTransform()->Root()->GetGameObject());
    }
}

TEST_F(CloudTest, PooledDropsCanTurnToAWholeRandomDegree) {
    CloudStateMachineAction* action = MakeCloud();
    action->SetSpawnWithRandomRotation(true);
    // Zero is a valid turn, so no single drop has to be rotated. At least one of the five does.
    bool turned = false;
    for (int drop = 0; drop < 5; ++drop) {
        action->Spawn();
        // Five drops from a fresh pool of five fill the slots in order, so the drop's number is
        // also its slot.
        const float z = action->SpawnPool()[static_cast<size_t>(drop)]->GetTransform()->EulerAngles().z;
        EXPECT_GE(z, 0.0f);
        EXPECT_LT(z, 360.0f);
        // The angle is read back from the transform's rotation, so it is compared with a small
        // tolerance and not exactly.
        EXPECT_NEAR(z, std::round(z), 1e-3f) << "a whole degree";
        turned |= z > 0.5f;
    }
    EXPECT_TRUE(turned);
}

// A template that does not load as an object drops nothing (said once per copy tried); none set drops nothing
// quietly. Either way the cloud still swells and puffs.
TEST_F(CloudTest, ADropTemplateThatIsNoObjectTemplateDropsNothing) {
    struct Case {
        const char* name;
        const char* guid; // null: no template set
        int pool;
        bool logged;
    };
    // Pool sizes 5 and 0 take the two ways of making a drop, which must fail alike. The "missing"
    // guid stands in no entry of the map, while MapGuid leads to an asset of the wrong kind.
    const Case cases[] = {
        {"a settings asset, pooled", MapGuid, 5, true},
        {"a settings asset, new copies", MapGuid, 0, true},
        {"missing", "00000000000000000000000000000bad", 5, true},
        {"none, pooled", nullptr, 5, false},
        {"none, new copies", nullptr, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CloudStateMachineAction* action = MakeCloud(c.pool);
        // MakeCloud has already run a frame with the good template. After the change nothing made
        // from that one may remain, which the empty pool below checks.
        action->SetSpawnObjectResourceReference(c.guid ? Reference(c.guid)
                                                       : Engine::Asset<PelkCore::Resources::ResourceReference>());
        auto* emitter = GameObject::Create("Puff")->AddComponent<Aerivo::Particles::Emitter>();
        // Switched off beforehand, so that finding it enabled later proves the drop started it.
        emitter->DisableEmission();
        action->SetParticleEmitters({emitter});
        // Errors from earlier rounds stay in the log, so a round is judged by whether the count
        // rises above this.
        const size_t errors = CountLogs(Engine::LogType::Error);
        action->Spawn();
        action->Spawn();
        EXPECT_TRUE(Drops().empty());
        EXPECT_TRUE(action->SpawnPool().empty());
        EXPECT_EQ(CountLogs(Engine::LogType::Error, "Cloud") > errors, c.logged);
        EXPECT_NE(body->Velocity(), Vector3::Zero()) << "swelled";
        EXPECT_TRUE(emitter->Enabled()) << "puffing";
        Engine::Object::DestroyImmediate(cloud->GetTransform()->Root()->GetGameObject());
        // The emitter is not under the tile and does not go with it, so it is destroyed
        // separately.
        Engine::Object::DestroyImmediate(emitter->GetGameObject());
    }
}

// The emitters puff for their duration from the latest drop, then stop.
TEST_F(CloudTest, EachDropPuffsTheEmittersForTheirDuration) {
    CloudStateMachineAction* action = MakeCloud();
    std::vector<Engine::Ref<Aerivo::Particles::Emitter>> emitters;
    for (int i = 0; i < 2; ++i) {
        auto* emitter = GameObject::Create("Puff")->AddComponent<Aerivo::Particles::Emitter>();
        emitter->DisableEmission();
        emitters.push_back(emitter);
    }
    action->SetParticleEmitters(emitters);
    // Half a second is 30 steps. The second check comes 40 steps after the first drop but 20 after
    // the second, so it passes only if the time began again. Twelve more make 32 since the second
    // drop, and the emitters are off.
    action->SetParticleEmittionDuration(0.5f);
    action->Spawn();
    Step(20);
    EXPECT_TRUE(emitters[0]->Enabled() && emitters[1]->Enabled());
    action->Spawn(); // the half second starts again
    Step(20);
    EXPECT_TRUE(emitters[0]->Enabled() && emitters[1]->Enabled());
    Step(12);
    EXPECT_FALSE(emitters[0]->Enabled() || emitters[1]->Enabled());
}

} // namespace
