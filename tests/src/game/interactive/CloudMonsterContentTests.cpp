/*
 * Plays the shipped cloud monster template through a plane's pass and then a bullet's hit. The
 * fixture points the asset database at the shipped content and takes hold of its bundle before any
 * template loads. The test then steps frames and reads two state machines side by side: the action
 * that drops the raindrop and the monster that flinches, which have a multiplexer apiece. The pass
 * has to run back to Idle before the bullet comes, because the last checks expect the shot to
 * leave the drop action untouched.
 */
#include "HeldBundle.h"
#include "InteractiveTest.h"

#include "src/game/BounceScale.h"
#include "src/game/interactive/CloudMonster.h"
#include "src/game/interactive/CloudStateMachineAction.h"
#include "src/game/particles/Emitter.h"
#include "src/mesh/MeshAnimator.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"

#include "engine/core/LogType.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/AssetStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

using namespace InteractiveTest;
using Aerivo::Interactive::CloudMonster;
using Aerivo::Interactive::CloudStateMachineAction;
using DropState = CloudStateMachineAction::ActionSpawnState;

// The game's cloud monster, placed at the origin where the plane meets it, with the content's bundle held as the
// game holds it, so that its raindrop's resource reference loads at once.
class CloudMonsterContentTest : public InteractiveTest::InteractiveTest {
public:
    // The base fixture has to be up first, because the bundle hold is given Step to run frames
    // with.
    void SetUp() override {
        InteractiveTest::InteractiveTest::SetUp();
        Engine::AssetDatabase::SetRoot(Engine::AssetStore::DefaultRoot());
        m_Bundle = Support::HoldBundle("aerivo", [this] { Step(); });
        ASSERT_NE(m_Bundle, nullptr);
    }
    // Undoes SetUp in reverse, letting go of the bundle while the base fixture still stands.
    void TearDown() override {
        m_Bundle.reset();
        InteractiveTest::InteractiveTest::TearDown();
    }
    static Engine::Asset<GameObject> Load(const std::string& path) {
        return Engine::AssetDatabase::LoadAssetAtPath<GameObject>("Assets/Aerivo/_Resources_/" + path);
    }
    // Gives "none" without a multiplexer or a current animator and "?" for an animator that has no
    // key, so a failed comparison tells the two apart.
    static std::string Showing(PelkMesh::MeshAnimatorMultiplexer* multiplexer) {
        PelkMesh::MeshAnimator* current = multiplexer ? multiplexer->Animator() : nullptr;
        return current ? multiplexer->GetKey(current).value_or("?") : "none";
    }
    // Gives up silently after 180 frames, three seconds at 60 steps a second. A stuck state
    // therefore shows up in the expectation that follows the call.
    void StepOutOf(CloudStateMachineAction* action) {
        const DropState from = action->State();
        for (int frame = 0; frame < 180 && action->State() == from; ++frame)
            Step();
    }

private:
    std::shared_ptr<PelkCore::Resources::AssetBundleHold> m_Bundle;
};

TEST_F(CloudMonsterContentTest, ThePlanesPassDropsARaindropFromItsPoolWithAPuffAndABulletMakesItFlinch) {
    const Engine::Asset<GameObject> prefab = Load("Interactive/CloudMonster.template");
    ASSERT_TRUE(prefab);
    GameObject* cloud = Engine::Object::Instantiate(prefab.get());
    Step();
    auto* action = cloud->GetComponent<CloudStateMachineAction>();
    auto* monster = cloud->GetComponentInChildren<CloudMonster>();
    ASSERT_TRUE(action && monster);
    PelkMesh::MeshAnimatorMultiplexer* drops = action->Multiplexer();
    ASSERT_NE(drops, nullptr);
    ASSERT_NE(monster->Mux(), nullptr);
    EXPECT_NE(drops, monster->Mux()) << "the face's animations stay out of the drop's way";
    for (const char* key : {"Idle", "DropIn", "Drop", "DropOut"})
        EXPECT_TRUE(drops->Contains(std::string(key))) << key;
    EXPECT_EQ(Showing(drops), "Idle");
    EXPECT_EQ(Showing(monster->Mux()), "Idle");
    ASSERT_NE(action->Bounce(), nullptr);
    ASSERT_EQ(action->ParticleEmitters().size(), 1u);
    Aerivo::Particles::Emitter* puff = action->ParticleEmitters()[0].Get();
    ASSERT_NE(puff, nullptr);
    EXPECT_FALSE(puff->Enabled());
    ASSERT_EQ(action->SpawnPool().size(), 5u);
    EXPECT_EQ(action->SpawnPool()[0]->Name(), "CloudMonsterRaindrop(Clone)");

    BodyIn();
    EXPECT_EQ(action->State(), DropState::DropIn);
    EXPECT_EQ(Showing(drops), "DropIn");
    // The first wait goes from DropIn to Drop and the second from Drop to DropOut. The raindrop is
    // let go on entering DropOut, so the pool is looked at after the second.
    StepOutOf(action);
    EXPECT_EQ(Showing(drops), "Drop");
    StepOutOf(action);
    EXPECT_EQ(action->State(), DropState::DropOut);
    EXPECT_EQ(Showing(drops), "DropOut");
    GameObject* raindrop = action->SpawnPool()[0].Get();
    EXPECT_TRUE(raindrop->ActiveSelf());
    EXPECT_FALSE(action->SpawnPool()[1]->ActiveSelf());
    const Vector3 droppedAt = raindrop->GetTransform()->Position();
    // The drop point is not known beforehand, so the x of any of the three will do. The lookup
    // compares floats exactly, which needs the drop to take its point's x unchanged.
    std::set<float> points;
    for (const auto& point : action->SpawnFrom())
        points.insert(point->Position().x);
    EXPECT_EQ(points.size(), 3u);
    EXPECT_TRUE(points.count(droppedAt.x)) << "at one of its drop points";
    EXPECT_EQ(droppedAt.z, 1.0f);
    EXPECT_TRUE(puff->Enabled());
    Step(10);
    EXPECT_LT(raindrop->GetTransform()->Position().y, droppedAt.y) << "falling";
    StepOutOf(action);
    EXPECT_EQ(action->State(), DropState::Idle);
    EXPECT_EQ(Showing(drops), "Idle");
    // Sixty steps make a full second by themselves. With the ten steps above and the rest of
    // DropOut the puff's second is surely over.
    Step(60);
    EXPECT_FALSE(puff->Enabled()) << "a second's puff";

    const Engine::Asset<GameObject> bullet = Load("Planes/Bullet.template");
    ASSERT_TRUE(bullet);
    Away();
    // The bullet starts on the cloud itself, so two steps are enough for it to hit.
    Engine::Object::Instantiate(bullet.get())->GetTransform()->SetPosition({0, 0, 0});
    Step(2);
    EXPECT_EQ(monster->State(), CloudMonster::CloudMonsterState::Hit);
    EXPECT_EQ(Showing(monster->Mux()), "Hit");
    for (int frame = 0; frame < 120 && monster->State() == CloudMonster::CloudMonsterState::Hit; ++frame)
        Step();
    EXPECT_EQ(monster->State(), CloudMonster::CloudMonsterState::Idle);
    EXPECT_EQ(Showing(monster->Mux()), "Idle");
    EXPECT_EQ(action->State(), DropState::Idle) << "a shot is no pass";
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
    EXPECT_EQ(CountLogs(Engine::LogType::Warning), 0u);
}

} // namespace
