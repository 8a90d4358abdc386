/*
 * Destroys a tile in the frame between two of its spawners and checks that nothing goes on for it
 * afterwards. The test writes a spawn settings asset and a tile template, builds a small flying
 * scene whose world can pick that one tile, and steps it by hand. A ground spawner must be caught
 * halfway through its props, while StartedSpawner, which is due later, notes each tile it is
 * started in. That list is static and is shared between the world's spawner instances and the test
 * body.
 */
#include "TileSpawnerTestSupport.h"

#include "src/game/flying/CameraController.h"
#include "src/game/flying/FlyingSceneController.h"
#include "src/game/terrain/StandardTileSet.h"
#include "src/game/terrain/WorldController.h"

#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

namespace SpawnPropagationTests {

using namespace Aerivo::Terrain;

// Notes the tile under which the world started it.
class StartedSpawner : public Engine::Behaviour, public ITileSpawner {
public:
    // Static because the world makes the spawners from a template, so the test holds no pointer to
    // them. It outlives a test and must be cleared before use.
    static inline std::vector<uint64_t> StartedInTiles;
    // Low puts this spawner after the template's Medium ground spawner, and the test depends on
    // that order.
    Aerivo::Terrain::TileSpawnerPriority TileSpawnerPriority() const override {
        return Aerivo::Terrain::TileSpawnerPriority::Low;
    }
    Engine::Routine GenerateTile(bool, int) override {
        // The note is taken in the plain call, before any routine is run. Ids are kept instead of
        // pointers because the tile may be gone when they are compared.
        StartedInTiles.push_back(Engine::Ref<Tile>(GetComponentInParent<Tile>()).Id());
        return Note();
    }
    void DeleteGeneratedTile() override {}
    bool HasGeneratedTile() const override { return false; }
    int TileRandomSeed() const override { return 0; }

private:
    // The co_return sits in its own function so that GenerateTile does not become a coroutine,
    // whose body could run later than the call.
    static Engine::Routine Note() { co_return; }
};

} // namespace SpawnPropagationTests

// The registered name must match the "type" string of the Later object in the template below, or
// the template could not name this spawner.
ENGINE_TYPE(SpawnPropagationTests::StartedSpawner, "SpawnPropagationTests.StartedSpawner") {
    type.Base<Engine::Behaviour>();
}

namespace SpawnPropagationTests {

class WorldSpawnTest : public SpawnTest::SpawnerTest {};

TEST_F(WorldSpawnTest, ATileRemovedWhileItsSpawnersRunGetsNoFurtherSpawnerAndKeepsNoProp) {
    StartedSpawner::StartedInTiles.clear();
    WriteSettings("Props/Ticks.settings", "000000000000000000000000000041d1", "Aerivo.Terrain.RandomSpawnSet",
                  R"("SpawnConfigs": [{"Prefab": {"guid": "000000000000000000000000000041b3"}}])");
    // Equal minimum and maximum fix the count at 10 props, enough for the ground spawner to need
    // more than one frame. It finds its spawn set by the guid of the settings written above.
    Write("Tiles/Field.template", R"({"guid": "000000000000000000000000000041d2", "root": {"id": 1, "name": "Field",
        "components": [{"type": "Aerivo.Terrain.Tile"}],
        "children": [
            {"id": 2, "name": "Foreground", "components": [{"type": "Aerivo.Terrain.TileCurve",
                "fields": {"m_AnchorA": [-5, 0], "m_AnchorB": [5, 0]}}]},
            {"id": 3, "name": "Ground", "components": [{"type": "Aerivo.Terrain.TileGroundSpawner",
                "fields": {"m_Spawnables": {"guid": "000000000000000000000000000041d1"},
                           "m_TileSpawnerPriority": "Medium", "m_SpawnCountMin": 10, "m_SpawnCountMax": 10}}]},
            {"id": 4, "name": "Later", "components": [{"type": "SpawnPropagationTests.StartedSpawner"}]}]}})");

    Engine::GameObject* root = Engine::GameObject::Create("Flying");
    root->AddComponent<Aerivo::Flying::FlyingSceneController>();
    Engine::GameObject* eye = Engine::GameObject::Create("Camera");
    eye->GetTransform()->SetParent(root->GetTransform());
    eye->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = eye->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(1);
    camera->SetAspect(1);
    eye->AddComponent<Aerivo::Flying::CameraController>();
    Engine::GameObject* worldObject = Engine::GameObject::Create("World");
    worldObject->GetTransform()->SetParent(root->GetTransform());
    auto* world = worldObject->AddComponent<WorldController>();
    // With a single config in the set, whichever tile the world picks is a Field.
    auto set = std::make_shared<StandardTileSet>();
    TileConfig config;
    config.Prefab = Engine::AssetDatabase::LoadAsset<Engine::GameObject>("000000000000000000000000000041d2");
    set->TileConfigs().push_back(config);
    world->Outline().push_back({set, true});

    Step();
    ASSERT_FALSE(world->ActiveTiles().empty());
    Tile* tile = world->ActiveTiles()[0]->Tile.Get();
    ASSERT_NE(tile, nullptr);
    // The ground spawner has placed its first props and waits for the next frame.
    ASSERT_GT(Engine::Object::FindObjectsOfType<SpawnTest::Ticker>().size(), 0u);
    // Had the later spawner already run here, the removed tile's id would be in the list and the
    // final check would fail for the wrong reason.
    ASSERT_TRUE(StartedSpawner::StartedInTiles.empty());
    // Read the id before the destruction, as the tile pointer must not be used after it.
    const uint64_t removed = Engine::Ref<Tile>(tile).Id();
    Engine::Object::Destroy(tile->GetGameObject());
    Step(6);
    // The world builds the slot again, but nothing more happens for the removed tile, and no prop is left
    // outside a tile.
    for (const uint64_t started : StartedSpawner::StartedInTiles)
        EXPECT_NE(started, removed);
    for (const SpawnTest::Ticker* prop : Engine::Object::FindObjectsOfType<SpawnTest::Ticker>(true))
        EXPECT_NE(prop->GetComponentInParent<Tile>(true), nullptr);
}

} // namespace SpawnPropagationTests
