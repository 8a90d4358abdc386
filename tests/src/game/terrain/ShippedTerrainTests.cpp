/*
 * Checks the shipped terrain content both in the running flying scene and as assets loaded by
 * path. The scene tests load the scene and step frames until streaming or runway placement is
 * done, then read the world, sky and runway controllers through their Current() accessors. The
 * asset tests open tile templates, biome settings and airport settings directly, so they do not
 * depend on what the world happens to spawn. The fixture holds the content bundle before each test
 * body starts.
 */
#include "EngineTest.h"
#include "HeldBundle.h"

#include "src/game/flying/FlyingSceneController.h"
#include "src/game/terrain/Airport.h"
#include "src/game/terrain/AirportSettings.h"
#include "src/game/terrain/BiomeConfig.h"
#include "src/game/terrain/BiomeSettings.h"
#include "src/game/terrain/Runway.h"
#include "src/game/terrain/RunwayArrow.h"
#include "src/game/terrain/RunwayController.h"
#include "src/game/terrain/SkyController.h"
#include "src/game/terrain/SkyTinterArea.h"
#include "src/game/terrain/StandardTileSet.h"
#include "src/game/terrain/Tile.h"
#include "src/game/terrain/TileCollider.h"
#include "src/game/terrain/TileCurve.h"
#include "src/game/terrain/WorldController.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetDatabase.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/render/Camera.h"

#include <set>
#include <string>

namespace {

using namespace Aerivo::Terrain;

// The game's terrain as shipped in assets/.
// The content's bundle is held as the app holds it while the content runs.
class ShippedTerrainTest : public Support::EngineTest {
public:
    // The base SetUp comes first because the hold is given a callback that steps the engine. A
    // fatal failure here keeps the test body from running, so the tests need not check the bundle
    // again.
    void SetUp() override {
        Support::EngineTest::SetUp();
        m_Bundle = Support::HoldBundle("aerivo", [this] { Step(); });
        ASSERT_NE(m_Bundle, nullptr);
    }

private:
    std::shared_ptr<PelkCore::Resources::AssetBundleHold> m_Bundle;
};

TEST_F(ShippedTerrainTest, TheFlyingSceneStreamsItsWorldOverEveryBiome) {
    Engine::SceneManager::LoadScene("Aerivo/Scenes/Flying");
    Step();
    WorldController* world = WorldController::Current();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->Scene(), Aerivo::Flying::FlyingSceneController::Current());
    ASSERT_EQ(world->Outline().size(), 8u);
    std::set<BiomeType> biomes;
    for (const WorldOutlineData& slot : world->Outline()) {
        // The cast gives null for an empty slot as well as for another kind of tile set; the
        // assert stops both before the entries are read.
        auto* set = dynamic_cast<StandardTileSet*>(slot.TileSet.get());
        ASSERT_NE(set, nullptr);
        bool unlimited = false;
        for (const TileConfig& config : set->TileConfigs()) {
            // One entry must meet both conditions. An endless entry that cannot spawn beside a
            // limited one that can leaves the flag false.
            unlimited = unlimited || (config.CanSpawnInfinite() && config.CanSpawn());
            biomes.insert(config.BiomeLeft);
        }
        EXPECT_TRUE(unlimited) << set->Name() << " has an entry that never runs dry";
    }
    // Gathered over all slots, so a biome used by several tile sets counts once.
    EXPECT_EQ(biomes.size(), 6u);
    // The tiles' props spread over a few frames (a frame per waited spawner and per loaded prop at least); a tile
    // whose template comes by resource reference arrives a frame or more after its record.
    auto allBuilt = [world] {
        // An empty list also counts as built, which is why the loop below asks for the completed
        // initial spawn too and the number of tiles is asserted afterwards.
        for (const auto& record : world->ActiveTiles())
            if (!record->Tile) return false;
        return true;
    };
    // Ends early once everything is built and gives up silently after 120 frames; the checks that
    // follow turn a timeout into a failure.
    for (int frame = 0; frame < 120 && !(world->IsInitialSpawnComplete() && allBuilt()); ++frame)
        Step();
    EXPECT_TRUE(world->IsInitialSpawnComplete());
    ASSERT_GE(world->ActiveTiles().size(), 3u);
    for (const auto& record : world->ActiveTiles()) {
        ASSERT_NE(record->Tile.Get(), nullptr);
        EXPECT_NE(record->Tile->PrimaryCurve(), record->Tile->SecondaryCurve());
        EXPECT_EQ(record->Tile->PrimaryCurve()->GetGameObject()->Name(), "Foreground");
        // The baked ground collider is the one the curve makes.
        auto* collider = record->Tile->GetComponentInChildren<TileCollider>();
        ASSERT_NE(collider, nullptr);
        auto* edge = collider->GetComponent<Engine::EdgeCollider2D>();
        ASSERT_NE(edge, nullptr);
        // A copy, not a reference: RegenerateMeshes writes the collider's points again, and a
        // reference could end up comparing the new points with themselves.
        const std::vector<Engine::Vector2> baked = edge->Points();
        collider->RegenerateMeshes();
        // Equal sizes must be asserted first, since the loop indexes both lists with the baked
        // count.
        ASSERT_EQ(edge->Points().size(), baked.size());
        for (size_t i = 0; i < baked.size(); ++i) {
            EXPECT_NEAR(edge->Points()[i].x, baked[i].x, 1e-4f);
            EXPECT_NEAR(edge->Points()[i].y, baked[i].y, 1e-4f);
        }
    }
    // Counted after the regeneration above, so neither streaming the tiles nor rebuilding their
    // meshes may log this warning.
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "Run-time creation of colliders"), 0u);
    EXPECT_NE(world->GetBiomeAt(0), BiomeType::Unknown);
}

TEST_F(ShippedTerrainTest, TheCameraCarriesTheSkyAndTheBeachAndCityCarryTheirTintsAndRoads) {
    Engine::SceneManager::LoadScene("Aerivo/Scenes/Flying");
    Step(2);
    SkyController* sky = SkyController::Current();
    ASSERT_NE(sky, nullptr);
    ASSERT_NE(sky->Camera(), nullptr);
    for (const char* name : {"BeachShore", "CityBlocks"}) {
        // Loaded by path because the world may not have streamed these two tiles in.
        const auto tile = Engine::AssetDatabase::LoadAssetAtPath<Engine::GameObject>(
            std::string("Assets/Aerivo/_Resources_/Tiles/") + name + ".template");
        ASSERT_NE(tile, nullptr) << name;
        EXPECT_NE(tile->GetComponentInChildren<SkyTinterArea>(true), nullptr) << name;
    }
    const auto city = Engine::AssetDatabase::LoadAssetAtPath<Engine::GameObject>(
        "Assets/Aerivo/_Resources_/Tiles/CityBlocks.template");
    ASSERT_NE(city, nullptr);
    auto* curve = city->GetComponentInChildren<TileCurve>(true);
    ASSERT_NE(curve, nullptr);
    Engine::Transform* front = curve->GetTransform();
    std::set<std::string> generated;
    // Looks at direct children of the curve's object. Both expected names are 24 characters long
    // (10 for the prefix, 10 for CityBlocks, 4 for Road or Line), so cutting there drops whatever
    // suffix follows; shorter names stay whole.
    for (int i = 0; i < front->ChildCount(); ++i)
        generated.insert(front->GetChild(i)->GetGameObject()->Name().substr(0, 24));
    EXPECT_TRUE(generated.count("Generated-CityBlocksRoad")) << "the road";
    EXPECT_TRUE(generated.count("Generated-CityBlocksLine")) << "its dashed line";
}

TEST_F(ShippedTerrainTest, TheBiomeSettingsCoverEveryBiome) {
    // Instance() reads it from the game's resource bundle, which the content's navigation loads.
    const auto settings =
        Engine::AssetDatabase::LoadAssetAtPath<BiomeSettings>("Assets/Aerivo/_Resources_/BiomeSettings.settings");
    ASSERT_NE(settings, nullptr);
    // Walks the enum by its numbers, 0 to 7 inclusive, so eight values must each have a config. A
    // new biome needs this bound raised to be covered.
    for (int biome = 0; biome <= 7; ++biome)
        EXPECT_NE(settings->Get(static_cast<BiomeType>(biome)), nullptr) << biome;
    // Every biome's gradient reads whole: its top key is the pale sky blue, not the reader's fallback.
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
    for (const BiomeConfig& config : settings->Biomes()) {
        const Engine::Color top = config.Gradient.Evaluate(1.0f);
        EXPECT_NEAR(top.b, 1.0f, 0.01f);
        // The float divisor matters, as 189 / 255 in integers would be 0. The target is about
        // 0.741, so reds from roughly 0.731 to 0.751 pass.
        EXPECT_NEAR(top.r, 189 / 255.0f, 0.01f);
    }
}

TEST_F(ShippedTerrainTest, TheFlyingSceneLaysItsRunwayAndAirportAroundZero) {
    Engine::SceneManager::LoadScene("Aerivo/Scenes/Flying");
    // Read before any Step, so the controller must already be current when LoadScene returns.
    RunwayController* runways = RunwayController::Current();
    ASSERT_NE(runways, nullptr);
    // Tests readiness before each frame and stops after 240; the assert below reports a controller
    // that never got there.
    for (int frame = 0; frame < 240 && !runways->IsReady(); ++frame)
        Step();
    ASSERT_TRUE(runways->IsReady());
    ASSERT_TRUE(runways->HasActiveRunway());
    EXPECT_EQ(runways->SpawnedRunways()[0]->MinX(), 0.0f);
    ASSERT_TRUE(runways->HasAirport());
    // The airport's left edge lies 3 units to the left of the runway's, which starts at exactly 0.
    EXPECT_FLOAT_EQ(runways->Airport()->MinX(), -3.0f);
    // The height is compared with the world's own ground level, so moving the ground does not
    // break the test.
    EXPECT_FLOAT_EQ(runways->Airport()->Transform()->Position().y, WorldController::Current()->GroundLevel());
    ASSERT_NE(runways->ArrowPrefab(), nullptr);
    EXPECT_NE(runways->ArrowPrefab()->GetComponent<RunwayArrow>(), nullptr);
}

TEST_F(ShippedTerrainTest, EveryAirportSettingsNamesAPieceWithLengthAndAnAirport) {
    const auto biomes =
        Engine::AssetDatabase::LoadAssetAtPath<BiomeSettings>("Assets/Aerivo/_Resources_/BiomeSettings.settings");
    ASSERT_NE(biomes, nullptr);
    std::set<std::string> named;
    // Biomes without airport settings are skipped, and biomes sharing one asset collapse into a
    // single Guid. If two of three biomes pointed at the same asset, the count would be 2 and the
    // check would fail.
    for (const BiomeConfig& config : biomes->Biomes())
        if (config.AirportSettings) named.insert(config.AirportSettings->Guid());
    EXPECT_EQ(named.size(), 3u) << "three biomes have a look of their own";
    // Each look is opened by its file name, such as ForestAirportSettings.settings, so it is
    // checked whether or not a biome refers to it.
    for (const char* look : {"Default", "Forest", "Beach", "City"}) {
        const auto settings = Engine::AssetDatabase::LoadAssetAtPath<AirportSettings>(
            std::string("Assets/Aerivo/_Resources_/Runways/") + look + "AirportSettings.settings");
        ASSERT_NE(settings, nullptr) << look;
        ASSERT_NE(settings->RunwayPrefab, nullptr) << look;
        const Runway* runway = settings->RunwayPrefab->GetComponent<Runway>();
        ASSERT_NE(runway, nullptr) << look;
        // SizeX holds the piece's two ends, x the left and y the right, so a piece from -4 to 12
        // has length 16. Equal or swapped ends fail.
        EXPECT_GT(runway->SizeX().y - runway->SizeX().x, 0.0f) << look;
        ASSERT_NE(settings->AirportPrefab, nullptr) << look;
        EXPECT_NE(settings->AirportPrefab->GetComponent<Airport>(), nullptr) << look;
    }
}

} // namespace
