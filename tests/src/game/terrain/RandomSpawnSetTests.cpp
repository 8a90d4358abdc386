/*
 * Checks the weighted choice of props: how an entry's weight changes with its spawn history, how
 * trip and tile limits, biome and width filter entries, and what loading from a settings file does
 * to them. Most tests build a set in memory, ask GetRandomPrefabToSpawn for an entry and report
 * the spawn with OnSpawn, because choosing alone counts nothing. OnNewTile resets the per-tile
 * state between runs. The last tests load the game's own sets and its flying scene to see that the
 * entries lead to real props.
 */
#include "MapTest.h"

#include "src/game/AerivoResources.h"
#include "src/game/terrain/Tile.h"
#include "src/game/terrain/TileCurveSpawner.h"
#include "src/game/terrain/TileGroundSpawner.h"
#include "src/game/terrain/WorldController.h"

#include "src/game/terrain/RandomSpawnSet.h"

#include "engine/core/RandomGenerator.h"
#include "engine/core/SceneManager.h"
#include "engine/data/AssetDatabase.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Aerivo::Terrain::BiomeFlag;
using Aerivo::Terrain::BiomeType;
using Aerivo::Terrain::RandomSpawnSet;
using Aerivo::Terrain::SpawnableConfig;
using Aerivo::Terrain::SpawnableConfigWeightAdjustment;
using Aerivo::Terrain::SpawnableConfigWeightAdjustmentMode;

// Only the weight is set. The other fields keep their defaults, which means no limits and all
// biomes.
SpawnableConfig Entry(int weight) {
    SpawnableConfig config;
    config.m_randomWeight = weight;
    return config;
}

// A set of entries of the weights; histories at rest, as after a tile start.
RandomSpawnSet Set(const std::vector<SpawnableConfig>& configs) {
    RandomSpawnSet set;
    set.SpawnConfigs = configs;
    set.OnNewTile();
    return set;
}

// A generator whose next integer in [1, total + 1) is `draw`: found by trying seeds, so the test states the draw.
Engine::RandomGenerator GeneratorDrawing(int draw, int total) {
    // The draw must lie in 1..total, otherwise no seed matches and the loop does not end.
    for (uint32_t seed = 1;; ++seed) {
        Engine::RandomGenerator probe(seed);
        // The probe has used up its first number, so a fresh generator of the same seed is
        // returned. It repeats the draw as long as the tested code asks for the same range first.
        if (probe.Range(1, total + 1) == draw) return Engine::RandomGenerator(seed);
    }
}

TEST(SpawnableConfigWeightAdjustmentTest, SkipHoldsTheEntryBackForNOtherSpawns) {
    SpawnableConfig config = Entry(100);
    config.WeightAdjustments.SetSkip(3);
    // A tile start makes a skip entry available although nothing else has spawned yet.
    config.OnNewTile();
    EXPECT_EQ(config.RandomWeight(), 100) << "available at a tile start";
    config.OnSpawn();
    // The first weight is taken right after the entry's own spawn, the rest after 1, 2, 3 and 4
    // other spawns. With a skip of 3 the third one releases it, hence 0, 0, 0, 100, 100.
    std::vector<int> weights{config.RandomWeight()};
    for (int i = 0; i < 4; ++i) {
        // The entry passes itself as the other one. The call still counts as a foreign spawn.
        config.OnSpawnOther(config);
        weights.push_back(config.RandomWeight());
    }
    EXPECT_EQ(weights, (std::vector<int>{0, 0, 0, 100, 100}));
}

TEST(SpawnableConfigWeightAdjustmentTest, AgeLerpGrowsFromMinToMaxFactorOverNOtherSpawns) {
    SpawnableConfigWeightAdjustment adjustment;
    adjustment.SetAgeLerp(0.0f, 1.0f, 4);
    // The entry's own spawn sets its age to 0, where the minimum factor of 0 applies. Each other
    // spawn then adds a quarter of the way, 25 of 100, and from the fourth on the weight stays at
    // the maximum.
    adjustment.OnSpawn();
    std::vector<int> weights{adjustment.GetWeight(100)};
    for (int i = 0; i < 5; ++i) {
        adjustment.OnSpawnOther();
        weights.push_back(adjustment.GetWeight(100));
    }
    EXPECT_EQ(weights, (std::vector<int>{0, 25, 50, 75, 100, 100}));
    // The factor is floored: a third of 100 is 33.
    adjustment.SetAgeLerp(0.0f, 1.0f, 3);
    // Spawning again clears the age left over from the loop, so the single call after it means one
    // third of the way.
    adjustment.OnSpawn();
    adjustment.OnSpawnOther();
    EXPECT_EQ(adjustment.GetWeight(100), 33);
}

TEST(SpawnableConfigWeightAdjustmentTest, SettersKeepNWithinOneToHundred) {
    struct Case {
        int asked;
        int kept;
    };
    // Values below the range become 1, values above it 100, and both ends are kept as they are.
    // Both setters apply the same bounds.
    for (const Case c : {Case{0, 1}, Case{-5, 1}, Case{1, 1}, Case{100, 100}, Case{250, 100}}) {
        SpawnableConfigWeightAdjustment skip;
        skip.SetSkip(c.asked);
        SpawnableConfigWeightAdjustment lerp;
        lerp.SetAgeLerp(0.5f, 2.0f, c.asked);
        EXPECT_EQ(skip.m_OtherSpawnCount, c.kept) << c.asked;
        EXPECT_EQ(skip.m_Mode, SpawnableConfigWeightAdjustmentMode::Skip);
        EXPECT_EQ(lerp.m_OtherSpawnCount, c.kept) << c.asked;
        EXPECT_EQ(lerp.m_MinFactor, 0.5f);
        EXPECT_EQ(lerp.m_MaxFactor, 2.0f);
    }
}

TEST(SpawnableConfigTest, CanSpawnFollowsWeightAndLimits) {
    struct Case {
        int weight;
        int tripLimit;
        int tileLimit;
        int spawns;
        bool canSpawn;
    };
    const Case cases[] = {
        {100, -1, -1, 50, true}, // unlimited
        {0, -1, -1, 0, false},   // no weight
        {100, 2, -1, 1, true},   // trip limit not reached
        {100, 2, -1, 2, false},  // trip limit reached
        {100, -1, 2, 1, true},   // tile limit not reached
        {100, -1, 2, 2, false},  // tile limit reached
        {100, 5, 5, 0, false},   // both limits set: never
        {100, 0, 0, 0, false},   // both limits set: never
        {100, 0, -1, 0, false},  // a trip limit of 0
    };
    for (const Case& c : cases) {
        SpawnableConfig config = Entry(c.weight);
        config.MaximumSpawnsPerTrip = c.tripLimit;
        config.MaximumSpawnsPerTile = c.tileLimit;
        // No tile or trip starts in between, so the trip and the tile count both equal the case's
        // number of spawns.
        for (int i = 0; i < c.spawns; ++i)
            config.OnSpawn();
        EXPECT_EQ(config.CanSpawn(), c.canSpawn)
            << c.weight << " " << c.tripLimit << " " << c.tileLimit << " after " << c.spawns;
    }
}

TEST(SpawnableConfigTest, CountsPerTripAndPerTile) {
    SpawnableConfig config = Entry(100);
    config.MaximumSpawnsPerTrip = 3;
    config.OnSpawn();
    config.OnSpawn();
    config.OnNewTile();
    EXPECT_EQ(config.SpawnCountTile, 0);
    EXPECT_EQ(config.SpawnCountTrip, 2) << "a new tile keeps the trip count";
    // The third spawn of the trip reaches the limit of 3, although it is the first on this tile.
    config.OnSpawn();
    EXPECT_FALSE(config.CanSpawn());
    // A new trip clears the trip count, so the limit no longer blocks the entry.
    config.OnNewTrip();
    EXPECT_EQ(config.SpawnCountTrip, 0);
    EXPECT_TRUE(config.CanSpawn());

    // Unknown lets any limit-free entry pass; a mask without the biome's bit keeps it out.
    config.AllowedBiomes = BiomeFlag::Ocean;
    EXPECT_TRUE(config.CanSpawnInBiome(BiomeType::Unknown));
    EXPECT_TRUE(config.CanSpawnInBiome(BiomeType::Ocean));
    EXPECT_FALSE(config.CanSpawnInBiome(BiomeType::Forest));
}

TEST(RandomSpawnSetTest, WeightedChoiceFollowsTheDrawAlongTheRunningSum) {
    struct Case {
        int draw;
        int chosen;
    };
    // The running sums are 100 and 400, so draws 1 to 100 belong to the first entry and 101 to 400
    // to the second. The cases sit on both ends of each stretch.
    for (const Case c : {Case{1, 0}, Case{100, 0}, Case{101, 1}, Case{400, 1}}) {
        RandomSpawnSet set = Set({Entry(100), Entry(300)});
        Engine::RandomGenerator random = GeneratorDrawing(c.draw, 400);
        // The result points into the set's own vector, so comparing addresses tells which entry
        // was chosen, even between equal ones.
        EXPECT_EQ(set.GetRandomPrefabToSpawn(random, BiomeType::Forest, 0.0f), &set.SpawnConfigs[c.chosen])
            << "draw " << c.draw;
    }
    // An entry of weight 0 between others is skipped, whatever the draw.
    RandomSpawnSet gap = Set({Entry(100), Entry(0), Entry(100)});
    // The weights 100, 0, 100 add up to 200. Draw 101 is the first past the first entry, and the
    // middle one has no stretch of its own to catch it.
    Engine::RandomGenerator random = GeneratorDrawing(101, 200);
    EXPECT_EQ(gap.GetRandomPrefabToSpawn(random, BiomeType::Forest, 0.0f), &gap.SpawnConfigs[2]);
}

TEST(RandomSpawnSetTest, NothingWeighsGivesNoneWithoutADraw) {
    RandomSpawnSet set = Set({Entry(0), Entry(100)});
    set.SpawnConfigs[1].WeightAdjustments.SetSkip(2);
    set.SpawnConfigs[1].OnSpawn(); // held back
    Engine::RandomGenerator random(7);
    // The state is kept to show that a choice without candidates uses up no random number, so it
    // does not alter the draws that follow.
    const Engine::RandomGenerator::State before = random.GetState();
    EXPECT_EQ(set.GetRandomPrefabToSpawn(random, BiomeType::Forest, 0.0f), nullptr);
    // Unknown drops the limits but not the weights: the first entry still weighs 0 and the second
    // is still held back.
    EXPECT_EQ(set.GetRandomPrefabToSpawn(random, BiomeType::Unknown, 0.0f), nullptr);
    EXPECT_EQ(random.GetState(), before);
    EXPECT_EQ(set.TotalWeight(), 0);
}

TEST(RandomSpawnSetTest, BiomeAndWidthFilters) {
    // Entries: 0 forest only, 1 limited per trip and used up, 2 both limits set, 3 width 4, 4 weight 0.
    std::vector<SpawnableConfig> configs(5, Entry(10));
    configs[0].AllowedBiomes = BiomeFlag::Forest;
    // A limit of 0 is used up from the start, so no spawn has to be reported first.
    configs[1].MaximumSpawnsPerTrip = 0;
    configs[2].MaximumSpawnsPerTrip = 5;
    configs[2].MaximumSpawnsPerTile = 5;
    configs[3].Width = 4.0f;
    configs[4].m_randomWeight = 0;
    RandomSpawnSet set = Set(configs);
    struct Case {
        BiomeType biome;
        float maxWidth;
        int total;
    };
    // Each passing entry weighs 10, so the totals count the entries let through. Unknown with no
    // width limit takes 0, 1, 2 and 3 for 40, and a limit of 3 drops the entry of width 4 for 30.
    // A limit of 0 or less means that any width fits.
    const Case cases[] = {
        {BiomeType::Forest, 0.0f, 20},  // 0 and 3
        {BiomeType::Ocean, 0.0f, 10},   // 3
        {BiomeType::Forest, 4.0f, 20},  // a width equal to the limit passes
        {BiomeType::Forest, 3.9f, 10},  // 3 is too wide
        {BiomeType::Forest, -1.0f, 20}, // no limit
        {BiomeType::Unknown, 0.0f, 40}, // limits ignored, weight 0 adds nothing
        {BiomeType::Unknown, 3.0f, 30}, // the width still applies
    };
    for (const Case& c : cases)
        EXPECT_EQ(set.TotalWeight(c.biome, c.maxWidth), c.total) << static_cast<int>(c.biome) << " " << c.maxWidth;
    EXPECT_EQ(set.TotalWeight(BiomeType::Ocean), 10);
    // Unlike Unknown, the total without arguments still respects the limits, which leaves out
    // entries 1 and 2.
    EXPECT_EQ(set.TotalWeight(), 20) << "the plain total: 0 and 3, whatever their biomes";

    // Entries past their limits are chosen in Unknown: draws 11 to 30 of the 30 land on 1 and 2.
    for (const int draw : {11, 20, 21, 30}) {
        // With entry 3 too wide the running sums are 10, 20 and 30, so 11 and 20 are the ends of
        // entry 1, and 21 and 30 those of entry 2.
        Engine::RandomGenerator random = GeneratorDrawing(draw, 30);
        EXPECT_EQ(set.GetRandomPrefabToSpawn(random, BiomeType::Unknown, 3.0f), &set.SpawnConfigs[draw <= 20 ? 1 : 2])
            << "draw " << draw;
    }
    // A known biome never reaches the entry with both limits set.
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        Engine::RandomGenerator random(seed);
        EXPECT_NE(set.GetRandomPrefabToSpawn(random, BiomeType::Forest, 0.0f), &set.SpawnConfigs[2]);
    }
}

TEST(RandomSpawnSetTest, TileLimitAllowsTwoPerRun) {
    RandomSpawnSet set = Set({Entry(100)});
    set.SpawnConfigs[0].MaximumSpawnsPerTile = 2;
    Engine::RandomGenerator random(3);
    for (int run = 0; run < 2; ++run) {
        // Clears the tile count, so the second run gets its two spawns again.
        set.OnNewTile();
        int spawned = 0;
        for (int i = 0; i < 5; ++i) {
            // After two reported spawns the only entry is at its tile limit, and the three
            // remaining tries give null.
            if (SpawnableConfig* config = set.GetRandomPrefabToSpawn(random, BiomeType::Beach, 0.0f)) {
                set.OnSpawn(*config);
                ++spawned;
            }
        }
        EXPECT_EQ(spawned, 2) << "run " << run;
    }
    // Two runs of two spawns: the trip count carries on over the tile start.
    EXPECT_EQ(set.SpawnConfigs[0].SpawnCountTrip, 4);
}

TEST(RandomSpawnSetTest, OnSpawnMovesEveryHistoryOn) {
    RandomSpawnSet set = Set({Entry(100), Entry(100), Entry(100)});
    set.SpawnConfigs[0].WeightAdjustments.SetSkip(2);
    set.OnNewTile();
    // The spawned entry's count goes to 0 and the others' counts go up by one. Entry 0 therefore
    // reads 1 after entry 1 spawns and is still held back by its skip of 2.
    set.OnSpawn(set.SpawnConfigs[0]);
    set.OnSpawn(set.SpawnConfigs[1]);
    EXPECT_EQ(set.SpawnConfigs[0].WeightAdjustments.SpawnOtherSinceThisSpawnedCount, 1);
    EXPECT_EQ(set.SpawnConfigs[0].RandomWeight(), 0);
    EXPECT_EQ(set.SpawnConfigs[1].WeightAdjustments.SpawnOtherSinceThisSpawnedCount, 0);
    // Two foreign spawns made this 3, so the tile start left the count at 1, not at 0.
    EXPECT_EQ(set.SpawnConfigs[2].WeightAdjustments.SpawnOtherSinceThisSpawnedCount, 3);
    // This is the second foreign spawn for entry 0, which ends its skip.
    set.OnSpawn(set.SpawnConfigs[2]);
    EXPECT_EQ(set.SpawnConfigs[0].RandomWeight(), 100);
    EXPECT_EQ(set.SpawnConfigs[0].SpawnCountTrip, 1);
    EXPECT_EQ(set.SpawnConfigs[1].SpawnCountTile, 1);
}

class RandomSpawnSetLoadTest : public Support::MapTest {};

TEST_F(RandomSpawnSetLoadTest, LoadingClampsNAndStartsHistoriesAtZero) {
    // The counts 0 and 400 in the file lie outside 1 to 100, so loading has to bring them in as
    // the setters do. The third entry is empty to show the defaults.
    WriteSettings("Props.settings", "000000000000000000000000000041a1", "Aerivo.Terrain.RandomSpawnSet",
                  R"("SpawnConfigs": [
                      {"m_randomWeight": 50, "AllowedBiomes": 9, "MaximumSpawnsPerTile": 2, "Width": 1.5,
                       "WeightAdjustments": {"m_Mode": "AgeLerp", "m_OtherSpawnCount": 0, "m_MinFactor": 0.5}},
                      {"WeightAdjustments": {"m_Mode": "Skip", "m_OtherSpawnCount": 400}},
                      {}])");
    auto set = Engine::AssetDatabase::LoadAssetAtPath<RandomSpawnSet>("Assets/Props.settings");
    ASSERT_TRUE(set);
    ASSERT_EQ(set->SpawnConfigs.size(), 3u);
    const SpawnableConfig& lerp = set->SpawnConfigs[0];
    EXPECT_EQ(lerp.m_randomWeight, 50);
    EXPECT_EQ(lerp.AllowedBiomes, static_cast<BiomeFlag>(9));
    EXPECT_EQ(lerp.MaximumSpawnsPerTile, 2);
    EXPECT_EQ(lerp.WeightAdjustments.m_OtherSpawnCount, 1);
    EXPECT_EQ(set->SpawnConfigs[1].WeightAdjustments.m_OtherSpawnCount, 100);
    // Loaded histories are at 0: the lerp entry starts at its minimum, the skip entry held back.
    EXPECT_EQ(lerp.RandomWeight(), 25);
    EXPECT_EQ(set->SpawnConfigs[1].RandomWeight(), 0);
    // An empty entry has the authoring defaults.
    const SpawnableConfig& plain = set->SpawnConfigs[2];
    EXPECT_EQ(plain.m_randomWeight, 100);
    // All bits of the mask are set, so no biome is kept out.
    EXPECT_EQ(plain.AllowedBiomes, static_cast<BiomeFlag>(-1));
    EXPECT_EQ(plain.MaximumSpawnsPerTrip, -1);
    EXPECT_TRUE(plain.CanSpawnInfinite());
    // The tile start lifts the hold that the zero history put on the skip entry, and its default
    // weight of 100 shows.
    set->OnNewTile();
    EXPECT_EQ(set->SpawnConfigs[1].RandomWeight(), 100);
}

// The game's own spawn sets: every entry yields a prop that draws something.
class ShippedSpawnSetTest : public Support::EngineTest {};

TEST_F(ShippedSpawnSetTest, EveryEntryOfTheGamesSetsGivesADrawnProp) {
    int byResource = 0;
    for (const char* name : {"ForestProps", "BeachProps", "CityProps", "ArcticProps"}) {
        const auto reference =
            Aerivo::AerivoResources::GetResourceReference(std::string("Props/") + name + ".settings");
        ASSERT_NE(reference, nullptr);
        // Read from the files: the test loads no bundle.
        const auto set = Engine::AssetDatabase::LoadAssetAtPath<RandomSpawnSet>(reference->AssetPath());
        ASSERT_NE(set, nullptr) << name;
        ASSERT_FALSE(set->SpawnConfigs.empty()) << name;
        for (const SpawnableConfig& config : set->SpawnConfigs) {
            // An entry names its prop either directly or through a resource reference. Without a
            // direct one the reference must be there, and its asset is loaded by path.
            Engine::Asset<Engine::GameObject> prop = config.Prefab;
            if (!prop) {
                ASSERT_NE(config.Resource, nullptr) << name;
                EXPECT_FALSE(config.ResourcePath().empty()) << name;
                EXPECT_EQ(config.Resource->AssetBundleName(), "aerivo") << name;
                prop = Engine::AssetDatabase::LoadAssetAtPath<Engine::GameObject>(config.Resource->AssetPath());
                ++byResource;
            }
            ASSERT_NE(prop, nullptr) << name;
            EXPECT_NE(prop->GetComponent<Engine::MeshRenderer>(), nullptr) << name << " " << prop->Name();
            EXPECT_GT(config.Width, 0.0f) << name << " " << prop->Name();
        }
    }
    // At least one entry has to go through the resource branch, otherwise the checks there would
    // have tested nothing.
    EXPECT_GE(byResource, 1);
}

TEST_F(ShippedSpawnSetTest, TheFlyingScenesFirstTilesAreFilledWithProps) {
    Engine::SceneManager::LoadScene("Aerivo/Scenes/Flying");
    Step();
    auto* world = Aerivo::Terrain::WorldController::Current();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->ReferencedSpawnSets().size(), 4u);
    // The initial spawn may take several frames. The bound of 120 makes a spawn that does not
    // finish fail the test instead of hanging it.
    for (int frame = 0; frame < 120 && !world->IsInitialSpawnComplete(); ++frame)
        Step();
    ASSERT_TRUE(world->IsInitialSpawnComplete());
    Aerivo::Terrain::Tile* tile = world->InitialActiveTileData()->Tile.Get();
    ASSERT_NE(tile, nullptr);
    const auto curves = tile->GetGameObject()->GetComponentsInChildren<Aerivo::Terrain::TileCurveSpawner>();
    const auto grounds = tile->GetGameObject()->GetComponentsInChildren<Aerivo::Terrain::TileGroundSpawner>();
    // The sizes are asserted before the lists are indexed below, so a tile without spawners ends
    // the test here.
    ASSERT_EQ(curves.size(), 2u);
    ASSERT_EQ(grounds.size(), 1u);
    EXPECT_GT(curves[0]->SpawnedObjectRoot()->GetTransform()->ChildCount(), 0) << "the packed row";
    EXPECT_TRUE(grounds[0]->HasGeneratedTile());
}

} // namespace
