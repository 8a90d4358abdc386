#include "InteractiveTest.h"

#include "src/audio/AudioSetElement.h"
#include "src/core/resources/ResourceReference.h"
#include "src/game/BounceScale.h"
#include "src/game/interactive/DeactivateTimed.h"
#include "src/game/interactive/InteractiveObjectActionSpawn.h"
#include "src/mesh/MeshAnimator.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"

#include "engine/core/LogType.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/AssetStore.h"

#include <string>

namespace {

using namespace InteractiveTest;

// The game's interactive objects, met by the plane at the origin.
class InteractiveContentTest : public InteractiveTest::InteractiveTest {
public:
    void SetUp() override {
        InteractiveTest::InteractiveTest::SetUp();
        Engine::AssetDatabase::SetRoot(Engine::AssetStore::DefaultRoot());
    }
    GameObject* Place(const std::string& name) {
        const Engine::Asset<GameObject> prefab =
            Engine::AssetDatabase::LoadAssetAtPath<GameObject>("Assets/Aerivo/_Resources_/Interactive/" + name);
        EXPECT_TRUE(prefab) << name;
        if (!prefab) return nullptr;
        GameObject* object = Engine::Object::Instantiate(prefab.get());
        object->GetTransform()->SetPosition({0, 0, 0});
        Step();
        return object;
    }
    size_t Problems() {
        return CountLogs(Engine::LogType::Error) + CountLogs(Engine::LogType::Exception, "Interactive");
    }
};

TEST_F(InteractiveContentTest, TheBellCloudBouncesRingsAndIdlesOnlyInFlight) {
    GameObject* bell = Place("BellCloud.template");
    ASSERT_NE(bell, nullptr);
    auto* idle = bell->GetTransform()->Find("Visual")->GetGameObject()->GetComponent<PelkMesh::MeshAnimator>();
    EXPECT_TRUE(idle->IsPlaying()) << "switched on by the flight";
    scene->SetState(FlyingSceneState::ShowingMoments);
    EXPECT_FALSE(idle->IsPlaying());
    scene->SetState(FlyingSceneState::Flying);
    BodyIn();
    EXPECT_NE(bell->GetComponent<Aerivo::BounceScale>()->Velocity(), Vector3::Zero());
    auto* ring = bell->GetTransform()->Find("Audio_Ring")->GetGameObject()->GetComponent<PelkAudio::AudioSetElement>();
    EXPECT_TRUE(ring->IsPlaying());
    EXPECT_EQ(Problems(), 0u);
}

TEST_F(InteractiveContentTest, TheAppleTreeShakesAndDropsFromItsPool) {
    GameObject* tree = Place("AppleTree.template");
    ASSERT_NE(tree, nullptr);
    auto* multiplexer = tree->GetComponent<PelkMesh::MeshAnimatorMultiplexer>();
    EXPECT_EQ(multiplexer->Animator(), multiplexer->GetAnimator("Animation.Idle"));
    BodyIn();
    EXPECT_EQ(multiplexer->Animator(), multiplexer->GetAnimator("Animation.Drop"));
    Step(60);
    EXPECT_EQ(multiplexer->Animator(), multiplexer->GetAnimator("Animation.Idle")) << "back to idle";
    // Its drop is named by resource reference and comes from the game's bundle, which the tests do not pack: the
    // reference is checked here, the pooled drops by the action's own tests.
    auto* spawn = tree->GetComponent<Aerivo::Interactive::InteractiveObjectActionSpawn>();
    EXPECT_EQ(spawn->PoolAmount(), 5);
    EXPECT_EQ(spawn->SpawnFrom().size(), 3u);
    EXPECT_EQ(spawn->SpawnObjectResourceReference()->ResourcePath(), "Interactive/AppleSparkle");
    EXPECT_EQ(spawn->SpawnObjectResourceReference()->AssetBundleName(), "aerivo");
    EXPECT_TRUE(Engine::AssetDatabase::LoadAssetAtPath<GameObject>(
        "Assets/Aerivo/_Resources_/Interactive/AppleSparkle.template"));
}

TEST_F(InteractiveContentTest, TheCakeIsEatenOnTheThirdPassAndItsCrumbsGo) {
    GameObject* cake = Place("Cake.template");
    ASSERT_NE(cake, nullptr);
    Engine::Ref<GameObject> alive = cake;
    for (int pass = 1; pass <= 3; ++pass) {
        BodyIn();
        Away();
        Step(30);
        EXPECT_EQ(!alive, pass == 3) << pass;
    }
    Step(120);
    for (auto* animator : Engine::Object::FindObjectsOfType<PelkMesh::MeshAnimator>())
        EXPECT_NE(animator->GetGameObject()->Name(), "Crumbs(Clone)") << "every burst has ended";
    EXPECT_EQ(Problems(), 0u);
}

TEST_F(InteractiveContentTest, TheSparkleRingCheersSendsSparklesAlongAndItsGlowFades) {
    GameObject* ring = Place("SparkleRing.template");
    ASSERT_NE(ring, nullptr);
    plane->SetVelocity({-5, 0});
    BodyIn();
    ASSERT_EQ(plane->reactions.size(), 1u);
    EXPECT_EQ(plane->reactions[0].first, PassengerReaction::Happy);
    EXPECT_EQ(ring->GetTransform()->LocalScale().x, -1) << "faces the way the plane went";
    Engine::Transform* sparkle = plane->GetTransform()->Find("RideSparkle(Clone)");
    ASSERT_NE(sparkle, nullptr);
    Engine::Ref<GameObject> riding = sparkle->GetGameObject();
    Step(120);
    EXPECT_FALSE(riding) << "a one-off";
    GameObject* glow = ring->GetTransform()->Find("Glow")->GetGameObject();
    EXPECT_TRUE(glow->ActiveSelf());
    Step(200);
    EXPECT_FALSE(glow->ActiveSelf());
    EXPECT_EQ(Problems(), 0u);
}

} // namespace
