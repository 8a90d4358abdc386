#pragma once

#include "MapTest.h"

#include "src/game/terrain/RandomSpawnSet.h"
#include "src/game/terrain/Tile.h"
#include "src/game/terrain/TileCurve.h"
#include "src/game/terrain/TileCurveSpawner.h"
#include "src/game/terrain/TileGroundSpawner.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/WallStopwatch.h"
#include "engine/core/math/AnimationCurve.h"
#include "engine/data/AssetDatabase.h"

#include <memory>
#include <string>
#include <vector>

namespace SpawnTest {

// A prop that moves the test's stopwatch on by 0.02 s when it wakes, so each placed prop costs that much time.
class Ticker : public Engine::Behaviour {
public:
    static inline double Now = 0.0;
    static double Read() { return Now; }
    void Awake() override { Now += 0.02; }
};

// Runs routines for a spawner that lives elsewhere, as the world controller does.
class Host : public Engine::Behaviour {};

// Prop templates (a unit box standing on its origin; a 2 x 1 box centred on its origin; a ticking box) and a tile
// at the world's origin under a parent: a linear ground curve from A to B with the spawners below it.
class SpawnerTest : public Support::MapTest {
public:
    static constexpr const char* BoxGuid = "000000000000000000000000000041b1";
    static constexpr const char* SunkGuid = "000000000000000000000000000041b2";
    static constexpr const char* TickGuid = "000000000000000000000000000041b3";

    void SetUp() override {
        MapTest::SetUp();
        Write("Props/Props.mesh", R"({"meshes": [
            {"id": 1, "vertices": [[-0.5, 0], [-0.5, 1], [0.5, 1], [0.5, 0]], "triangles": [0, 1, 2, 0, 2, 3]},
            {"id": 2, "vertices": [[-1, -0.5], [-1, 0.5], [1, 0.5], [1, -0.5]], "triangles": [0, 1, 2, 0, 2, 3]}]})");
        Write("Props/Props.mesh.meta", R"({"guid": "000000000000000000000000000041b0"})");
        WriteProp("Box", BoxGuid, 1, "");
        WriteProp("Sunk", SunkGuid, 2, "");
        WriteProp("Tick", TickGuid, 1, R"(, {"type": "SpawnTest.Ticker"})");
        Ticker::Now = 0.0;
        Engine::WallStopwatch::SetSource(&Ticker::Read);
    }
    void TearDown() override {
        Engine::WallStopwatch::Reset();
        MapTest::TearDown();
    }

    static Engine::Asset<Engine::GameObject> Prop(const char* guid) {
        return Engine::AssetDatabase::LoadAsset<Engine::GameObject>(guid);
    }
    static Aerivo::Terrain::SpawnableConfig Entry(const char* guid, float width = 0.0f) {
        Aerivo::Terrain::SpawnableConfig config;
        config.Prefab = Prop(guid);
        config.Width = width;
        return config;
    }
    static Engine::Asset<Aerivo::Terrain::RandomSpawnSet> Set(std::vector<Aerivo::Terrain::SpawnableConfig> configs) {
        auto set = std::make_shared<Aerivo::Terrain::RandomSpawnSet>();
        set->SpawnConfigs = std::move(configs);
        return set;
    }

    // The tile's root, its curve (linear from a to b) and its biome on the left.
    Aerivo::Terrain::Tile* MakeTile(Engine::Vector2 a, Engine::Vector2 b,
                                    Aerivo::Terrain::BiomeType biome = Aerivo::Terrain::BiomeType::Forest) {
        Engine::GameObject* world = Engine::GameObject::Create("World");
        Engine::GameObject* root = Engine::GameObject::Create("Tile");
        root->GetTransform()->SetParent(world->GetTransform(), false);
        auto* tile = root->AddComponent<Aerivo::Terrain::Tile>();
        tile->SetBiomeLeft(biome);
        Engine::GameObject* ground = Engine::GameObject::Create("Foreground");
        ground->GetTransform()->SetParent(root->GetTransform(), false);
        m_Curve = ground->AddComponent<Aerivo::Terrain::TileCurve>();
        m_Curve->SetAnchorA(a);
        m_Curve->SetAnchorB(b);
        m_Curve->SetCurve(Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
        return tile;
    }
    Aerivo::Terrain::TileCurveSpawner* CurveSpawner(Engine::Asset<Aerivo::Terrain::RandomSpawnSet> set, int count) {
        Engine::GameObject* object = Engine::GameObject::Create("Curve Spawner");
        object->GetTransform()->SetParent(m_Curve->GetTransform(), false);
        auto* spawner = object->AddComponent<Aerivo::Terrain::TileCurveSpawner>();
        spawner->SetSpawnables(std::move(set));
        spawner->SetSpawnCountMin(count);
        spawner->SetSpawnCountMax(count);
        return spawner;
    }
    Aerivo::Terrain::TileGroundSpawner* GroundSpawner(Engine::Asset<Aerivo::Terrain::RandomSpawnSet> set, int count) {
        Engine::GameObject* object = Engine::GameObject::Create("Ground Spawner");
        object->GetTransform()->SetParent(m_Curve->GetTransform()->Parent(), false);
        auto* spawner = object->AddComponent<Aerivo::Terrain::TileGroundSpawner>();
        spawner->SetSpawnables(std::move(set));
        spawner->SetSpawnCountMin(count);
        spawner->SetSpawnCountMax(count);
        return spawner;
    }
    Aerivo::Terrain::TileCurve* Curve() const { return m_Curve; }

    // With each prop costing 0.02 s, an asynchronous run of 10 tries yields after its third prop and again after
    // its sixth; when its tile goes while it waits it ends, leaving no prop anywhere; a synchronous run never yields.
    // `make` builds a spawner of ticking props with that many tries in a new tile.
    template <class Make> void ExpectBudgetAndRemoval(Make make) {
        auto* host = Engine::GameObject::Create("Host")->AddComponent<SpawnTest::Host>();
        auto* spawner = make();
        Engine::GameObject* tile = spawner->template GetComponentInParent<Aerivo::Terrain::Tile>()->GetGameObject();
        host->StartRoutine(spawner->GenerateTile(true, 12));
        EXPECT_EQ(Props(spawner).size(), 3u);
        Step();
        EXPECT_EQ(Props(spawner).size(), 6u);
        Engine::Object::Destroy(tile);
        Step(3);
        EXPECT_TRUE(Engine::Object::FindObjectsOfType<Ticker>(true).empty());

        auto* immediate = make();
        host->StartRoutine(immediate->GenerateTile(false, 12));
        EXPECT_EQ(Props(immediate).size(), 10u);
    }

    // The generated props in the order they were placed.
    template <class S> static std::vector<Engine::Transform*> Props(const S* spawner) {
        Engine::GameObject* root = spawner->SpawnedObjectRoot();
        return root ? root->GetTransform()->Children() : std::vector<Engine::Transform*>{};
    }

private:
    void WriteProp(const std::string& name, const std::string& guid, int mesh, const std::string& extra) {
        Write("Props/" + name + ".template",
              R"({"guid": ")" + guid + R"(", "root": {"id": 1, "name": ")" + name +
                  R"(", "components": [{"type": "Engine.MeshFilter", "id": 2, "fields": {"m_SharedMesh": )" +
                  R"({"guid": "000000000000000000000000000041b0", "id": )" + std::to_string(mesh) +
                  R"(}}}, {"type": "Engine.MeshRenderer", "id": 3})" + extra + "]}}");
    }

    Aerivo::Terrain::TileCurve* m_Curve = nullptr;
};

} // namespace SpawnTest
