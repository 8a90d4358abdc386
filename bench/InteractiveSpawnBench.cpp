// The interactive objects' spawn action with its pool: once the pool is made, a start only moves the next pooled
// instance and switches it off and on. Reported: time and heap allocations per start, for a plain drop and for one
// carrying a mesh animation (the game's sparkling apple is such a drop), with one spawn per start and with the whole
// pool of five at once; and, as the baseline of what the engine's activation costs, the plain drop switched off
// and on alone.

#include "src/core/resources/ResourceReference.h"
#include "src/game/interactive/InteractiveObjectActionSpawn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetDatabase.h"
#include "engine/host/HeadlessHost.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "support/AllocationCounter.h"

namespace {

// A private asset root with a resource map naming one drop template.
class DropRoot {
public:
    explicit DropRoot(const std::string& drop) {
        m_Root = std::filesystem::temp_directory_path() / ("aerivo-spawn-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_Root / "Resources");
        std::ofstream(m_Root / "Resources/ResourceMap.settings")
            << R"({"guid": "000000000000000000000000000081a0", "type": "PelkCore.Resources.ResourceMap",
                "fields": {"m_Values": [{"AssetPath": "Assets/Resources/Drop.template",
                "Guid": "000000000000000000000000000081a1", "AssetBundleName": "", "ResourcePath": "Drop"}]}})";
        std::ofstream(m_Root / "Resources/Drop.template")
            << R"({"guid": "000000000000000000000000000081a1", "root": )" << drop << "}";
        Engine::AssetDatabase::SetRoot(m_Root.string());
    }
    ~DropRoot() { std::filesystem::remove_all(m_Root); }

private:
    std::filesystem::path m_Root;
};

void Run(benchmark::State& state, const std::string& drop, bool oneShot) {
    Engine::HeadlessHost host;
    DropRoot root(drop);
    Engine::GameObject* tree = Engine::GameObject::Create("Tree");
    auto* spawn = tree->AddComponent<Aerivo::Interactive::InteractiveObjectActionSpawn>();
    auto reference = std::make_shared<PelkCore::Resources::ResourceReference>();
    reference->SetGuid("000000000000000000000000000081a1");
    spawn->SetSpawnObjectResourceReference(reference);
    spawn->SetOneShotSpawn(oneShot);
    spawn->Execute(); // makes the pool
    host.Step(1);
    const uint64_t before = BenchSupport::Allocations();
    int64_t starts = 0;
    for (auto _ : state) {
        spawn->Execute();
        ++starts;
    }
    state.counters["allocs_per_start"] =
        static_cast<double>(BenchSupport::Allocations() - before) / static_cast<double>(std::max<int64_t>(starts, 1));
    state.counters["pool"] = static_cast<double>(spawn->SpawnPool().size());
}

const char* const PlainDrop = R"({"name": "Drop", "children": [{"name": "Shine"}]})";
const char* const AnimatedDrop = R"({"name": "Drop", "components": [
    {"type": "PelkMesh.MeshAnimationSource"}, {"type": "PelkMesh.MeshAnimator", "fields": {"m_IsLoop": true}}]})";

void BM_PooledStart(benchmark::State& state) {
    Run(state, PlainDrop, false);
}
void BM_PooledStartAnimated(benchmark::State& state) {
    Run(state, AnimatedDrop, false);
}
void BM_PooledOneShotStart(benchmark::State& state) {
    Run(state, PlainDrop, true);
}

void BM_ActivationBaseline(benchmark::State& state) {
    Engine::HeadlessHost host;
    Engine::GameObject* drop = Engine::GameObject::Create("Drop");
    Engine::GameObject::Create("Shine")->GetTransform()->SetParent(drop->GetTransform());
    host.Step(1);
    const uint64_t before = BenchSupport::Allocations();
    int64_t toggles = 0;
    for (auto _ : state) {
        drop->SetActive(false);
        drop->SetActive(true);
        ++toggles;
    }
    state.counters["allocs_per_toggle"] =
        static_cast<double>(BenchSupport::Allocations() - before) / static_cast<double>(std::max<int64_t>(toggles, 1));
}

} // namespace

BENCHMARK(BM_ActivationBaseline);
BENCHMARK(BM_PooledStart);
BENCHMARK(BM_PooledStartAnimated);
BENCHMARK(BM_PooledOneShotStart);
BENCHMARK_MAIN();
