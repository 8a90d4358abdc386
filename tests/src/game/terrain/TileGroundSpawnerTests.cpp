/*
 * Checks the spawner that scatters props inside a box instead of along a curve. Each test sets up
 * a tile and a spawner, runs the generate routine with a fixed seed and reads back the props. A
 * point is chosen before its entry, because the biome at that point decides which entries may be
 * used. The tests cover this order of draws, the choice by biome, the per-tile count when a
 * template cannot be loaded, and runs spread over time.
 */
#include "TileSpawnerTestSupport.h"

#include "src/game/terrain/WorldController.h"

#include "engine/core/RandomGenerator.h"
#include "engine/core/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Aerivo::Terrain::BiomeFlag;
using Aerivo::Terrain::BiomeType;
using Aerivo::Terrain::SpawnableConfig;
using Aerivo::Terrain::TileGroundSpawner;
using Aerivo::Terrain::WorldController;
using Engine::Vector2;
using Engine::Vector3;

// Takes its helpers from the same fixture as the curve spawner tests, under a name of its own.
class TileGroundSpawnerTest : public SpawnTest::SpawnerTest {};

TEST_F(TileGroundSpawnerTest, PointEntryScaleMirrorAndTurnAreDrawnInThatOrder) {
    MakeTile({-5, 0}, {5, 0});
    SpawnableConfig entry = Entry(BoxGuid);
    entry.AllowScaling = true;
    entry.AllowRandomFlipX = true;
    entry.RandomRotationRange = Vector2(-40, 40);
    TileGroundSpawner* spawner = GroundSpawner(Set({entry}), 1);
    spawner->GetTransform()->SetPosition(Vector3(1, 2, 3));
    // The box is relative to the spawner at (1, 2, 3). Its centre lands at (1, 3, 3) and it
    // reaches 2, 1 and 0.5 to each side, which gives x -1 to 3, y 2 to 4 and z 2.5 to 3.5. These
    // are the ranges replayed below.
    spawner->SetSpawnBounds(Engine::Bounds(Vector3(0, 1, 0), Vector3(4, 2, 1)));
    spawner->SetSpawnScaleRange({0.5f, 2});
    spawner->StartRoutine(spawner->GenerateTile(false, 123));
    ASSERT_EQ(Props(spawner).size(), 1u);

    Engine::RandomGenerator random(123);
    (void)WorldController::RandomRange(random, 1, 2); // the count
    // The calls repeat the spawner's draws on the same seed, so their order matters: x, y and z
    // come first, then the entry, scale, mirroring and turn. Moving one would change all the
    // values after it.
    const float x = WorldController::RandomRange(random, -1.0f, 3.0f);
    const float y = WorldController::RandomRange(random, 2.0f, 4.0f);
    const float z = WorldController::RandomRange(random, 2.5f, 3.5f);
    (void)WorldController::RandomRange(random, 1, 101);
    const float scale = WorldController::RandomRange(random, 0.5f, 2.0f);
    const bool mirrored = WorldController::RandomRange(random, 0, 2) == 1;
    const float angle = WorldController::RandomRange(random, -40.0f, 40.0f);

    const Engine::Transform* prop = Props(spawner)[0];
    EXPECT_NEAR(prop->Position().x, x, 1e-4f);
    EXPECT_NEAR(prop->Position().y, y, 1e-4f);
    EXPECT_NEAR(prop->Position().z, z, 1e-4f);
    EXPECT_EQ(prop->LocalScale(), Vector3(scale, scale, scale));
    // Turns of up to 40 degrees cannot bring the right axis to the left side, so its sign shows
    // the mirroring alone.
    EXPECT_EQ(prop->Right().x < 0, mirrored);
    EXPECT_NEAR(prop->Up().y, std::cos(angle * Engine::Mathf::Deg2Rad), 1e-4f);

    // The same seed and set state repeat the layout.
    spawner->SetSpawnCountMin(6);
    spawner->SetSpawnCountMax(9);
    std::vector<std::vector<Vector3>> runs;
    // Each run collects its positions before the next one starts, and at least 6 are required so
    // that empty layouts cannot pass as equal.
    for (int run = 0; run < 2; ++run) {
        spawner->StartRoutine(spawner->GenerateTile(false, 40));
        runs.emplace_back();
        for (const Engine::Transform* p : Props(spawner))
            runs.back().push_back(p->Position());
    }
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_GE(runs[0].size(), 6u);
}

TEST_F(TileGroundSpawnerTest, EachPointTakesTheBiomeUnderIt) {
    Aerivo::Terrain::Tile* tile = MakeTile({-5, 0}, {5, 0}, BiomeType::Forest);
    Engine::GameObject* marker = Engine::GameObject::Create("Beach Start");
    // Parented without keeping its world position, the marker sits at the tile's origin. The beach
    // therefore begins at x 0 and the tile's own forest lies to the left.
    marker->GetTransform()->SetParent(tile->GetTransform(), false);
    tile->BiomeSpans().push_back({BiomeType::Beach, marker->GetTransform()});
    SpawnableConfig forest = Entry(BoxGuid);
    forest.AllowedBiomes = BiomeFlag::Forest;
    SpawnableConfig beach = Entry(SunkGuid);
    beach.AllowedBiomes = BiomeFlag::Beach;
    TileGroundSpawner* spawner = GroundSpawner(Set({forest, beach}), 30);
    // x spans -4 to 4 with no height or depth, so points fall on both sides of the marker.
    spawner->SetSpawnBounds(Engine::Bounds(Vector3::Zero(), Vector3(8, 0, 0)));
    spawner->StartRoutine(spawner->GenerateTile(false, 17));
    // Each biome has exactly one entry that allows it, so no point may go without a prop and all
    // 30 must appear.
    ASSERT_EQ(Props(spawner).size(), 30u);
    for (const Engine::Transform* prop : Props(spawner)) {
        const bool onBeach = prop->Position().x > 0;
        EXPECT_EQ(prop->GetGameObject()->Name().rfind(onBeach ? "Sunk" : "Box", 0), 0u) << prop->Position().x;
    }
}

TEST_F(TileGroundSpawnerTest, ASpawnCountsBeforeItsTemplateLoads) {
    MakeTile({-5, 0}, {5, 0});
    // An entry named by a reference to a resource that is not there still uses up its per-tile allowance.
    WriteSettings("Resources/ResourceMap.settings", "000000000000000000000000000041c0",
                  "PelkCore.Resources.ResourceMap",
                  R"("m_Values": [{"AssetPath": "Assets/Resources/Props/Missing.template",
                                   "Guid": "00000000000000000000000000000bad", "AssetBundleName": "",
                                   "ResourcePath": "Props/Missing"}])");
    SpawnableConfig broken;
    broken.Resource = std::make_shared<PelkCore::Resources::ResourceReference>();
    broken.Resource->SetGuid("00000000000000000000000000000bad");
    // Below the 5 tries, so the result tells a counter that stops at its limit from one that
    // counts the tries.
    broken.MaximumSpawnsPerTile = 2;
    auto set = Set({broken});
    TileGroundSpawner* spawner = GroundSpawner(set, 5);
    spawner->StartRoutine(spawner->GenerateTile(false, 3));
    EXPECT_TRUE(Props(spawner).empty());
    // The counter is read from the entry inside the set, not from the local it was built from. It
    // reaches 2 although no prop exists, so an entry that cannot load does not keep using up tries
    // without limit.
    EXPECT_EQ(set->SpawnConfigs[0].SpawnCountTile, 2);
}

TEST_F(TileGroundSpawnerTest, AsyncRunsYieldAfterTheBudgetAndEndWithTheirTile) {
    // The tile and spawner are built inside the function handed over, as the shared helper runs
    // the setup itself.
    ExpectBudgetAndRemoval([this] {
        MakeTile({-5, 0}, {5, 0});
        return GroundSpawner(Set({Entry(TickGuid)}), 10);
    });
}

} // namespace
