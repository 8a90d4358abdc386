// One frame of the engine with 10,000 behaviours that have Update and 1,000 running routines: the time
// per frame and the heap allocations per frame in steady state.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/host/HeadlessHost.h"
#include "engine/routine/NextFrame.h"
#include "engine/routine/Seconds.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "support/AllocationCounter.h"

namespace {

class Spinner : public Engine::Behaviour {
public:
    float m_Angle = 0.0f;

protected:
    void Update() override { m_Angle += 0.5f; }
};

class Ticker : public Engine::Behaviour {
public:
    int m_Ticks = 0;
    Engine::Routine Tick() {
        for (;;) {
            ++m_Ticks;
            co_await Engine::NextFrame();
        }
    }
    Engine::Routine Pause() {
        for (;;)
            co_await Engine::Seconds(0.05f);
    }
};

void BM_Frame(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    Engine::HeadlessHost host;
    for (int i = 0; i < 10000; ++i)
        Engine::GameObject::Create("spinner")->AddComponent<Spinner>();
    for (int i = 0; i < 1000; ++i) {
        auto* ticker = Engine::GameObject::Create("ticker")->AddComponent<Ticker>();
        if (i % 2 == 0)
            ticker->StartRoutine(ticker->Tick());
        else
            ticker->StartRoutine(ticker->Pause());
    }
    host.Step(10); // every Start has run and every list has reached its size

    const uint64_t before = BenchSupport::Allocations();
    for (auto _ : state)
        host.Step(1);
    const uint64_t allocations = BenchSupport::Allocations() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["routines"] = static_cast<double>(host.GetRuntime().Routines().RunningCount());
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
