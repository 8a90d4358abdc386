// The singing objects' notes: a start takes a pooled note, picks its shape and launches it; a finished note goes
// back to the pool. Reported: time and heap allocations per start once the pool holds enough notes, the notes
// being stepped to their end between batches so the pool never has to clone.

#include "src/game/interactive/InteractiveObjectShootMusicalNoteAction.h"
#include "src/game/interactive/MusicNoteEmitterManager.h"
#include "src/game/interactive/MusicNoteObject.h"
#include "src/game/interactive/MusicNotePool.h"
#include "src/mesh/MeshAnimationSource.h"
#include "src/mesh/MeshAnimator.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/host/HeadlessHost.h"

#include <benchmark/benchmark.h>

#include <string>

#include "support/AllocationCounter.h"

namespace {

void BM_PooledNoteStart(benchmark::State& state) {
    using namespace Aerivo::Interactive;
    Engine::HeadlessHost host;
    Engine::GameObject* managerObject = Engine::GameObject::Create("Notes");
    managerObject->AddComponent<MusicNoteEmitterManager>();
    Engine::GameObject* poolObject = Engine::GameObject::Create("Pool");
    poolObject->GetTransform()->SetParent(managerObject->GetTransform(), false);
    poolObject->AddComponent<MusicNotePool>();
    Engine::GameObject* note = Engine::GameObject::Create("Note");
    note->SetActive(false);
    note->GetTransform()->SetParent(poolObject->GetTransform(), false);
    for (int shape = 0; shape < 4; ++shape) {
        Engine::GameObject* child = Engine::GameObject::Create("Note_" + std::to_string(shape));
        child->GetTransform()->SetParent(note->GetTransform(), false);
        child->AddComponent<PelkMesh::MeshAnimationSource>();
        child->AddComponent<PelkMesh::MeshAnimator>();
    }
    note->AddComponent<PelkMesh::MeshAnimatorMultiplexer>();
    auto* object = note->AddComponent<MusicNoteObject>();
    object->SetDuration(0.05f);
    object->SetMaxSpawnSpeed(1);
    Engine::GameObject* flower = Engine::GameObject::Create("Flower");
    flower->GetTransform()->SetParent(managerObject->GetTransform(), false);
    auto* singer = flower->AddComponent<InteractiveObjectShootMusicalNoteAction>();

    constexpr int Batch = 8;
    // Warm-up: enough notes for a batch are cloned once, then all are back in the pool.
    for (int i = 0; i < Batch; ++i)
        singer->Execute();
    host.Step(5);

    uint64_t allocations = 0;
    int64_t starts = 0;
    for (auto _ : state) {
        const uint64_t before = BenchSupport::Allocations();
        for (int i = 0; i < Batch; ++i)
            singer->Execute();
        allocations += BenchSupport::Allocations() - before;
        starts += Batch;
        state.PauseTiming();
        host.Step(5);
        state.ResumeTiming();
    }
    state.counters["allocs_per_start"] = static_cast<double>(allocations) / static_cast<double>(starts);
    state.SetItemsProcessed(starts);
}

} // namespace

BENCHMARK(BM_PooledNoteStart);
BENCHMARK_MAIN();
