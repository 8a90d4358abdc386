// The buff controller's share of a frame: one plane carrying many buffs (each a speed and a heading effect, lives
// that never run out), stepped once per frame, and the plane's per-frame questions (speed scale, heading offset),
// as time per frame and heap allocations per frame in steady state.

#include "src/game/flying/PlaneController.h"
#include "src/game/flying/buffs/Buff.h"
#include "src/game/flying/buffs/BuffController.h"
#include "src/game/flying/buffs/BuffTiltPlane.h"
#include "src/game/flying/buffs/SpeedBuffEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/host/HeadlessHost.h"

#include <benchmark/benchmark.h>

#include <string>

#include "support/AllocationCounter.h"

namespace {

using namespace Aerivo::Flying;

void BM_BuffFrame(benchmark::State& state) {
    const int buffs = static_cast<int>(state.range(0));
    Engine::Log::SetConsoleEnabled(false);
    Engine::HeadlessHost host;
    auto* plane = Engine::GameObject::Create("Plane")->AddComponent<PlaneController>();
    plane->SetIsFlying(true);
    Engine::Transform* source = Engine::GameObject::Create("Source")->GetTransform();
    Buffs::BuffController* controller = Buffs::BuffController::Instance();
    for (int i = 0; i < buffs; ++i) {
        Engine::GameObject* prefab = Engine::GameObject::Create("Buff " + std::to_string(i));
        prefab->AddComponent<Buffs::Buff>()->SetBuffPriority(i % 4);
        prefab->AddComponent<Buffs::SpeedBuffEffect>()->SetSpeed(0.01f);
        prefab->AddComponent<Buffs::BuffTiltPlane>()->SetRadius(4);
        controller->ApplyBuff(plane, source, prefab);
    }
    host.Step(10);

    float sum = 0.0f;
    const uint64_t before = BenchSupport::Allocations();
    for (auto _ : state) {
        host.Step(1);
        sum += controller->GetSpeedScale(plane) + controller->GetRotationOffset(plane);
    }
    const uint64_t allocations = BenchSupport::Allocations() - before;
    benchmark::DoNotOptimize(sum);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_BuffFrame)->ArgNames({"buffs"})->Arg(0)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
