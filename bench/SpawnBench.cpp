// The props of the tiles: the weighted choice of a spawn set on its own (time and heap allocations per choice); the
// game's demo tiles filled one or three at once, each with its packed curve spawner (Immediate), its scattered one
// (Medium) and its ground spawner (Low) started in priority order as the world does, the asynchronous ones
// spreading over frames by their 0.05 s real-time budget (the stopwatch reads the real clock here); and a seeded
// flight at 30 units per second over the flying scene's outline, where the world fills each tile it builds.
// Reported: the longest frame, props placed per frame and heap allocations per prop. Without the game's bundle
// loaded the tower, named by a resource reference, does not load: its tries are skipped.

#include "src/game/flying/CameraController.h"
#include "src/game/flying/IShiftable.h"
#include "src/game/terrain/RandomSpawnSet.h"
#include "src/game/terrain/TileCurveSpawner.h"
#include "src/game/terrain/TileGroundSpawner.h"
#include "src/game/terrain/WorldController.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RandomGenerator.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WallStopwatch.h"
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

// An instance of a demo tile under the world object, at x, and its spawners in the world's order.
std::vector<Aerivo::Terrain::ITileSpawner*> MakeTile(Engine::GameObject* world, float x, const std::string& name) {
    const auto original = Engine::AssetDatabase::LoadAssetAtPath<Engine::GameObject>(
        "Assets/Aerivo/_Resources_/Tiles/" + name + ".template");
    Engine::GameObject* tile = Engine::Object::Instantiate(original.get(), world->GetTransform());
    tile->GetTransform()->SetPosition({x, -3.2f, 0});
    std::vector<Aerivo::Terrain::ITileSpawner*> spawners =
        tile->GetComponentsInChildren<Aerivo::Terrain::ITileSpawner>();
    std::stable_sort(spawners.begin(), spawners.end(),
                     [](auto* a, auto* b) { return a->TileSpawnerPriority() < b->TileSpawnerPriority(); });
    return spawners;
}

int64_t PlacedProps(const std::vector<Engine::Asset<RandomSpawnSet>>& sets) {
    int64_t count = 0;
    for (const auto& set : sets)
        for (const auto& config : set->SpawnConfigs)
            count += config.SpawnCountTrip;
    return count;
}

void BM_FillTiles(benchmark::State& state) {
    const int tilesAtOnce = static_cast<int>(state.range(0));
    Engine::HeadlessHost host;
    Engine::WallStopwatch::SetSource(&SteadySeconds);
    const std::vector<std::string> tiles = {"ForestMeadow", "CityBlocks", "BeachShore", "MountainPeak", "ForestGrove"};
    auto* propagator = Engine::GameObject::Create("World")->AddComponent<Propagator>();

    double longestFrame = 0.0;
    int64_t frames = 0;
    int64_t props = 0;
    uint64_t allocations = 0;
    int seed = 1;
    for (auto _ : state) {
        Engine::GameObject* world = Engine::GameObject::Create("Tiles");
        std::vector<std::vector<Aerivo::Terrain::ITileSpawner*>> built;
        for (int i = 0; i < tilesAtOnce; ++i)
            built.push_back(
                MakeTile(world, 24.0f * static_cast<float>(i), tiles[static_cast<size_t>(seed + i) % tiles.size()]));
        propagator->Done = 0;
        const uint64_t before = BenchSupport::Allocations();
        // The propagation starts inside a frame's work, as the world's streaming does.
        double start = SteadySeconds();
        for (auto& spawners : built)
            propagator->StartRoutine(propagator->Fill(spawners, seed++));
        while (propagator->Done < tilesAtOnce) {
            host.Step();
            const double end = SteadySeconds();
            longestFrame = std::max(longestFrame, end - start);
            start = end;
            ++frames;
        }
        allocations += BenchSupport::Allocations() - before;
        for (auto& spawners : built)
            for (Aerivo::Terrain::ITileSpawner* spawner : spawners) {
                auto* component = dynamic_cast<Engine::Component*>(spawner);
                for (Engine::Transform* child : component->GetTransform()->Children())
                    if (child->GetGameObject()->Name() == "Spawned Objects") props += child->ChildCount();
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

// Flies the camera right at 30 units per second and follows the world's shift.
class Flyer : public Engine::Behaviour, public Aerivo::Flying::IShiftable {
public:
    void PreShift() override {}
    void PostShift() override {}
    void Shift(Engine::Vector2 delta) override {
        GetTransform()->SetPosition(GetTransform()->Position() + Engine::Vector3(delta.x, delta.y, 0));
    }

protected:
    void Update() override {
        GetTransform()->SetPosition(GetTransform()->Position() + Engine::Vector3(30 * Engine::Time::DeltaTime(), 0, 0));
    }
};

void BM_SeededFlight(benchmark::State& state) {
    Engine::HeadlessHost host;
    Engine::WallStopwatch::SetSource(&SteadySeconds);
    Engine::SceneManager::LoadScene("Aerivo/Scenes/Flying");
    auto* world = Aerivo::Terrain::WorldController::Current();
    Engine::GameObject* eye = Aerivo::Flying::CameraController::Current()->GetGameObject();
    eye->AddComponent<Flyer>();
    std::vector<int> seeds;
    for (size_t i = 0; i < 2 * world->Outline().size(); ++i)
        seeds.push_back(static_cast<int>(1000 + i));
    world->SetOutlineRandomSeeds(seeds);
    world->SetOutlineStartIndex(0);
    host.Step();
    const auto& sets = world->ReferencedSpawnSets();

    double longestFrame = 0.0;
    int64_t frames = 0;
    const int64_t propsBefore = PlacedProps(sets);
    const uint64_t before = BenchSupport::Allocations();
    for (auto _ : state) {
        const double start = SteadySeconds();
        host.Step();
        longestFrame = std::max(longestFrame, SteadySeconds() - start);
        ++frames;
    }
    const uint64_t allocations = BenchSupport::Allocations() - before;
    const int64_t props = PlacedProps(sets) - propsBefore;
    Engine::WallStopwatch::Reset();
    state.counters["longest_frame_ms"] = longestFrame * 1000.0;
    state.counters["props_per_frame"] = static_cast<double>(props) / static_cast<double>(std::max<int64_t>(frames, 1));
    // Everything the frames allocate (streaming, drawing, the props), per frame and per placed prop.
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(frames, 1));
    state.counters["allocs_per_prop"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(props, 1));
}

BENCHMARK(BM_WeightedChoice);
BENCHMARK(BM_FillTiles)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeededFlight)->Iterations(1200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    Engine::Log::SetConsoleEnabled(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
