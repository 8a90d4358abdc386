// The props of the tiles: the weighted choice of a spawn set on its own (time and heap allocations per choice), and
// the filling of whole tiles as the world does it during a flight: each tile gets the game's spawn set of its biome
// on a packed curve spawner (Immediate), a scattered one (Medium) and a ground spawner (Low), started in priority
// order, the asynchronous ones spreading over frames by their 0.05 s real-time budget (the stopwatch reads the real
// clock here). Reported: the longest frame, props placed per frame and heap allocations per prop, with one and
// with three tiles filling at once.

#include "src/game/terrain/RandomSpawnSet.h"
#include "src/game/terrain/Tile.h"
#include "src/game/terrain/TileCurve.h"
#include "src/game/terrain/TileCurveSpawner.h"
#include "src/game/terrain/TileGroundSpawner.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RandomGenerator.h"
#include "engine/core/WallStopwatch.h"
#include "engine/core/math/AnimationCurve.h"
#include "engine/data/AssetDatabase.h"
#include "engine/host/HeadlessHost.h"
#include "engine/routine/RoutineHandle.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "support/AllocationCounter.h"

namespace {

using Aerivo::Terrain::BiomeType;
using Aerivo::Terrain::RandomSpawnSet;
using Aerivo::Terrain::TileSpawnerPriority;

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Engine::Asset<RandomSpawnSet> LoadSet(const std::string& name) {
    return Engine::AssetDatabase::LoadAssetAtPath<RandomSpawnSet>("Assets/Aerivo/_Resources_/Props/" + name +
                                                                  ".settings");
}

void BM_WeightedChoice(benchmark::State& state) {
    Engine::HeadlessHost host;
    auto set = LoadSet("ForestProps");
    set->OnNewTile();
    Engine::RandomGenerator random(7);
    const uint64_t before = BenchSupport::Allocations();
    int64_t choices = 0;
    for (auto _ : state) {
        Aerivo::Terrain::SpawnableConfig* config = set->GetRandomPrefabToSpawn(random, BiomeType::Forest, 2.0f);
        if (config) set->OnSpawn(*config);
        benchmark::DoNotOptimize(config);
        ++choices;
    }
    state.counters["allocs_per_choice"] =
        static_cast<double>(BenchSupport::Allocations() - before) / static_cast<double>(std::max<int64_t>(choices, 1));
}

// Runs a tile's spawners one after the other in priority order, waiting for each asynchronous one.
class Propagator : public Engine::Behaviour {
public:
    Engine::Routine Fill(std::vector<Aerivo::Terrain::ITileSpawner*> spawners, int seed) {
        Engine::RandomGenerator random(static_cast<uint32_t>(seed));
        for (Aerivo::Terrain::ITileSpawner* spawner : spawners) {
            const bool async = spawner->TileSpawnerPriority() != TileSpawnerPriority::Immediate;
            const Engine::RoutineHandle handle = StartRoutine(spawner->GenerateTile(async, random.NextInt()));
            if (async) co_await handle;
        }
        ++Done;
    }
    int Done = 0;
};

// A tile 50 wide with a gentle slope, its biome and its three spawners.
std::vector<Aerivo::Terrain::ITileSpawner*> MakeTile(Engine::GameObject* world, float x, BiomeType biome,
                                                     const Engine::Asset<RandomSpawnSet>& set) {
    Engine::GameObject* root = Engine::GameObject::Create("Tile");
    root->GetTransform()->SetParent(world->GetTransform(), false);
    root->GetTransform()->SetPosition({x, 0, 2});
    root->AddComponent<Aerivo::Terrain::Tile>()->SetBiomeLeft(biome);
    Engine::GameObject* ground = Engine::GameObject::Create("Foreground");
    ground->GetTransform()->SetParent(root->GetTransform(), false);
    auto* curve = ground->AddComponent<Aerivo::Terrain::TileCurve>();
    curve->SetAnchorA({-25, 0});
    curve->SetAnchorB({25, 3});

    auto curveSpawner = [&](const char* name) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->GetTransform()->SetParent(ground->GetTransform(), false);
        auto* spawner = object->AddComponent<Aerivo::Terrain::TileCurveSpawner>();
        spawner->SetSpawnables(set);
        return spawner;
    };
    auto* packed = curveSpawner("Packed");
    packed->SetPreventOverlapX(true);
    packed->SetPack(true);
    packed->SetPackSpacing(0.4f);
    packed->SetSpawnCountMin(20);
    packed->SetSpawnCountMax(30);
    packed->SetSpawnOffsetRangeY({-0.4f, 0.0f});
    auto* scattered = curveSpawner("Scattered");
    scattered->SetTileSpawnerPriority(TileSpawnerPriority::Medium);
    scattered->SetSpawnScaleRange({0.6f, 1.0f});
    Engine::GameObject* groundObject = Engine::GameObject::Create("Ground");
    groundObject->GetTransform()->SetParent(root->GetTransform(), false);
    auto* scatter = groundObject->AddComponent<Aerivo::Terrain::TileGroundSpawner>();
    scatter->SetSpawnables(set);
    scatter->SetTileSpawnerPriority(TileSpawnerPriority::Low);
    scatter->SetSpawnBounds(Engine::Bounds({0, -4, -0.5f}, {48, 2, 0.5f}));
    scatter->SetSpawnScaleRange({0.5f, 0.8f});
    return {packed, scattered, scatter};
}

void BM_FillTiles(benchmark::State& state) {
    const int tilesAtOnce = static_cast<int>(state.range(0));
    Engine::HeadlessHost host;
    Engine::WallStopwatch::SetSource(&SteadySeconds);
    const std::vector<std::pair<BiomeType, Engine::Asset<RandomSpawnSet>>> biomes = {
        {BiomeType::Forest, LoadSet("ForestProps")},
        {BiomeType::Beach, LoadSet("BeachProps")},
        {BiomeType::City, LoadSet("CityProps")},
        {BiomeType::Arctic, LoadSet("ArcticProps")}};
    for (const auto& [biome, set] : biomes)
        set->OnNewTrip();
    auto* propagator = Engine::GameObject::Create("World")->AddComponent<Propagator>();

    double longestFrame = 0.0;
    int64_t frames = 0;
    int64_t props = 0;
    uint64_t allocations = 0;
    int seed = 1;
    for (auto _ : state) {
        Engine::GameObject* world = Engine::GameObject::Create("Tiles");
        std::vector<std::vector<Aerivo::Terrain::ITileSpawner*>> tiles;
        for (int i = 0; i < tilesAtOnce; ++i) {
            const auto& [biome, set] = biomes[static_cast<size_t>(seed + i) % biomes.size()];
            tiles.push_back(MakeTile(world, 50.0f * static_cast<float>(i), biome, set));
        }
        propagator->Done = 0;
        const uint64_t before = BenchSupport::Allocations();
        // The tiles are built and their propagation starts inside a frame's work, as the world's streaming does.
        double start = SteadySeconds();
        for (auto& spawners : tiles)
            propagator->StartRoutine(propagator->Fill(spawners, seed++));
        while (propagator->Done < tilesAtOnce) {
            host.Step();
            const double end = SteadySeconds();
            longestFrame = std::max(longestFrame, end - start);
            start = end;
            ++frames;
        }
        allocations += BenchSupport::Allocations() - before;
        for (auto& spawners : tiles)
            for (Aerivo::Terrain::ITileSpawner* spawner : spawners) {
                auto* component = dynamic_cast<Engine::Component*>(spawner);
                props += static_cast<int64_t>(component->GetTransform()->GetChild(0)->ChildCount());
            }
        Engine::Object::Destroy(world);
        host.Step();
    }
    Engine::WallStopwatch::Reset();
    state.counters["longest_frame_ms"] = longestFrame * 1000.0;
    state.counters["frames_per_fill"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["props_per_fill"] = static_cast<double>(props) / static_cast<double>(state.iterations());
    state.counters["props_per_frame"] = static_cast<double>(props) / static_cast<double>(std::max<int64_t>(frames, 1));
    state.counters["allocs_per_prop"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(props, 1));
}

BENCHMARK(BM_WeightedChoice);
BENCHMARK(BM_FillTiles)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    Engine::Log::SetConsoleEnabled(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
