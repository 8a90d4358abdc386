#include "HeldBundle.h"
#include "TravelSpawnTest.h"

#include "src/game/flying/TravelSpawnZone.h"

#include "engine/core/LogType.h"
#include "engine/core/SceneManager.h"

#include <algorithm>

namespace {

using namespace TravelSpawnTest;

// The flying scene as shipped in assets/, with the content's bundle kept as the app keeps it: how many frames the
// bundle takes to load then decides nothing.
class TravelSpawnContentTest : public Support::EngineTest {};

TEST_F(TravelSpawnContentTest, TheFlyingSceneSpawnsItsSceneryAndKeepsItOffTheAirport) {
    const auto bundle = Support::HoldBundle("aerivo", [this] { Step(); });
    ASSERT_NE(bundle, nullptr);
    Engine::SceneManager::LoadScene("Aerivo/Scenes/Flying");
    Step();
    TravelSpawnController* controller = TravelSpawnController::Current();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->MinSpawnCheckInterval(), 2.0f);
    EXPECT_EQ(controller->DestroyDistance(), 100.0f);
    TravelSpawnSet* root = controller->TravelSpawnSet();
    ASSERT_NE(root, nullptr);
    // The clouds, then the interactive objects: the bell cloud, the apple tree, the cake and the sparkle ring.
    ASSERT_EQ(root->Spawnables().size(), 7u);
    const TravelSpawnConfig& direct = root->Spawnables()[0];
    const TravelSpawnConfig& byReference = root->Spawnables()[1];
    const TravelSpawnConfig& bySubsets = root->Spawnables()[2];
    EXPECT_EQ(direct.LabelString(), "Cloud");
    EXPECT_FALSE(byReference.m_Prefab);
    EXPECT_EQ(byReference.LabelString(), "BigCloud");
    ASSERT_TRUE(bySubsets.HasSubsets());
    EXPECT_EQ(bySubsets.LabelString(), "Subsets (SmallCloud)");
    ASSERT_TRUE(bySubsets.m_Subsets.front());
    EXPECT_EQ(bySubsets.m_Subsets.front()->MinRepeatCount(), 1);

    // The airport's zone joins the spawner once the runways have laid it.
    for (int frame = 0; frame < 120 && controller->Zones().empty(); ++frame)
        Step();
    ASSERT_EQ(controller->Zones().size(), 1u);
    EXPECT_EQ(controller->Zones().front()->GetGameObject()->Name(), "NoTravelSpawnZone");

    // Every entry with a template of its own comes out, the one by reference once it has loaded; each rides on
    // the tile below it.
    EXPECT_EQ(byReference.ResourcePath(), "TravelSpawns/BigCloud");
    GameObject::Create("Plane")->AddComponent<SteeredPlane>()->SetIsFlying(true);
    controller->DebugSpawnAll();
    for (int frame = 0; frame < 30 && controller->SpawnedItems()->size() < 6; ++frame)
        Step();
    std::vector<std::string> names;
    for (const auto& item : *controller->SpawnedItems()) {
        Engine::Transform* spawned = item.Transform.Get();
        names.push_back(spawned->GetGameObject()->Name());
        ASSERT_NE(TravelSpawnController::GetNearestTile(spawned->Position().x), nullptr);
        EXPECT_EQ(spawned->Parent(), TravelSpawnController::GetNearestTile(spawned->Position().x));
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"AppleTree(Clone)", "BellCloud(Clone)", "BigCloud(Clone)", "Cake(Clone)",
                                               "Cloud(Clone)", "SparkleRing(Clone)"}));
    EXPECT_EQ(CountLogs(Engine::LogType::Warning), 0u);
    EXPECT_EQ(CountLogs(Engine::LogType::Exception), 0u);
}

} // namespace
