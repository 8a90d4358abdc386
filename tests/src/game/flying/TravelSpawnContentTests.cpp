#include "HeldBundle.h"
#include "TravelSpawnTest.h"

#include "src/game/flying/TravelSpawnZone.h"

#include "engine/core/LogType.h"
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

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
    // The clouds, then the interactive objects: the bell cloud, the apple tree, the cake and the sparkle ring, the
    // coin course, the cloud group, the nest, the interceptor and the meteor, the flock, the two gnomes and Parker,
    // the rock, the water balloon and the ball, the power-up group and a music region, the star and the singing
    // flower, the waving tower and the pinata cloud, the cloud monster, the teleporter, the tornado, the bubble and
    // the fruit tree, the UFO, the preset chain, the sunflower, the wind pinwheel, the effects' bouncy ball, drifting
    // cloud, fart cloud, hopper, balloon and pinwheel, the whale, the mud puddle, the volcano and the balloon.
    ASSERT_EQ(root->Spawnables().size(), 44u);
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

    // Every entry with a template of its own comes out, the one by reference once it has loaded, the course with
    // its 15 coins and the group with its three members; each rides on the tile below it, but for the nest, the
    // interceptor and the meteor, which leave their tile for the top of the hierarchy, the coins, which hang under
    // their course, and the group's members, which hang where the group does.
    EXPECT_EQ(byReference.ResourcePath(), "TravelSpawns/BigCloud");
    GameObject::Create("Plane")->AddComponent<SteeredPlane>()->SetIsFlying(true);
    controller->DebugSpawnAll();
    for (int frame = 0; frame < 30 && controller->SpawnedItems()->size() < 62; ++frame)
        Step();
    // Those that keep their own course leave the tile for the top of its hierarchy.
    const std::set<std::string> leaving = {"Nest(Clone)",  "Interceptor(Clone)",  "Meteor(Clone)",
                                           "Flock(Clone)", "JetpackGnome(Clone)", "ParachutingGnome(Clone)",
                                           "Rock(Clone)",  "WaterBalloon(Clone)"};
    Engine::Transform* groupParent = nullptr;
    for (const auto& item : *controller->SpawnedItems())
        if (item.Transform->GetGameObject()->Name() == "CloudGroup(Clone)") groupParent = item.Transform->Parent();
    std::vector<std::string> names;
    for (const auto& item : *controller->SpawnedItems()) {
        Engine::Transform* spawned = item.Transform.Get();
        const std::string name = spawned->GetGameObject()->Name();
        names.push_back(name);
        Engine::Transform* tile = TravelSpawnController::GetNearestTile(spawned->Position().x);
        ASSERT_NE(tile, nullptr);
        if (leaving.count(name))
            EXPECT_EQ(spawned->Parent(), tile->Root()) << name;
        else if (name == "DriftingCloud(Clone)") // it drifts through the world, under the world itself
            EXPECT_EQ(spawned->Parent(), Aerivo::Terrain::WorldController::Current()->Transform());
        else if (name == "Coin(Clone)")
            EXPECT_EQ(spawned->Parent()->GetGameObject()->Name(), "CoinCourse(Clone)");
        else if (name.rfind("Group", 0) == 0)
            EXPECT_EQ(spawned->Parent(), groupParent) << name;
        else
            EXPECT_EQ(spawned->Parent(), tile) << name;
    }
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected = {"AppleTree(Clone)",
                                         "Ball(Clone)",
                                         "BellCloud(Clone)",
                                         "BigCloud(Clone)",
                                         "Cake(Clone)",
                                         "CloudGroup(Clone)",
                                         "Cloud(Clone)",
                                         "CoinCourse(Clone)",
                                         "GroupBellCloud(Clone)",
                                         "GroupBellCloud(Clone)",
                                         "GroupSparkleRing(Clone)",
                                         "Interceptor(Clone)",
                                         "Meteor(Clone)",
                                         "Nest(Clone)",
                                         "SparkleRing(Clone)",
                                         "Flock(Clone)",
                                         "JetpackGnome(Clone)",
                                         "ParachutingGnome(Clone)",
                                         "Parker(Clone)",
                                         "Rock(Clone)",
                                         "WaterBalloon(Clone)",
                                         "PowerupGroup(Clone)",
                                         "MusicRegion(Clone)",
                                         "Star(Clone)",
                                         "SingingFlower(Clone)",
                                         "CNTower(Clone)",
                                         "PinataCloud(Clone)",
                                         "CloudMonster(Clone)",
                                         "Teleporter(Clone)",
                                         "Teleporter(Clone)(Clone)",
                                         "Tornado(Clone)",
                                         "Bubble(Clone)",
                                         "FruitTree(Clone)",
                                         "Whale(Clone)",
                                         "MudPuddle(Clone)",
                                         "Volcano(Clone)",
                                         "Balloon(Clone)",
                                         "UFO(Clone)",
                                         "PresetChain(Clone)",
                                         "Sunflower(Clone)",
                                         "WindPinwheel(Clone)",
                                         "BouncyBall(Clone)",
                                         "DriftingCloud(Clone)",
                                         "FartCloud(Clone)",
                                         "Hopper(Clone)",
                                         "Balloon(Clone)",
                                         "Pinwheel(Clone)"};
    expected.insert(expected.end(), 15, "Coin(Clone)");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    EXPECT_EQ(CountLogs(Engine::LogType::Warning), 0u);
    EXPECT_EQ(CountLogs(Engine::LogType::Exception), 0u);
}

} // namespace
