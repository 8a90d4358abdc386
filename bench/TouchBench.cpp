// The touch dispatcher's share of a frame: 10 fingers moving every frame and 200 observers (single-touch
// observers that all claim every finger without swallowing, some of them swapped for multi-touch
// observers), as time per frame and heap allocations per frame in steady state.

#include "src/touch/IMultiTouchObserver.h"
#include "src/touch/ISingleTouchObserver.h"
#include "src/touch/Touch.h"
#include "src/touch/TouchDispatcher.h"

#include "engine/core/Log.h"
#include "engine/host/HeadlessHost.h"
#include "engine/input/InputSubsystem.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "support/AllocationCounter.h"

namespace {

constexpr int Fingers = 10;
constexpr int Observers = 200;

class Follower : public PelkTouch::ISingleTouchObserver {
public:
    // Summing the x positions makes each move callback read the touch, so the per-observer cost
    // covers more than an empty call.
    float m_Sum = 0.0f;
    bool OnTouchBegan(PelkTouch::Touch&) override { return true; }
    void OnTouchMoved(PelkTouch::Touch& touch) override { m_Sum += touch.Position().x; }
    void OnTouchEnded(PelkTouch::Touch&) override {}
    void OnTouchCancelled(PelkTouch::Touch&) override {}
};

class Gesture : public PelkTouch::IMultiTouchObserver {
public:
    size_t m_Seen = 0;
    void OnTouchesBegan(PelkTouch::TouchSpan touches) override { m_Seen += touches.size(); }
    void OnTouchesMoved(PelkTouch::TouchSpan touches) override { m_Seen += touches.size(); }
    void OnTouchesEnded(PelkTouch::TouchSpan) override {}
    void OnTouchesCancelled(PelkTouch::TouchSpan) override {}
};

// Each finger has its own 50-unit column and shifts by 0 to 39 inside it, so the fingers never
// meet. Finger 3 at frame 45 is at x = 100 + 150 + 5 = 255. Consecutive frames always give a
// different x: one more, or 39 less at the wrap.
void MoveFingers(Engine::InputSubsystem& input, int frame) {
    for (int finger = 0; finger < Fingers; ++finger)
        input.FingerMove(finger, {100.0f + 50.0f * finger + static_cast<float>(frame % 40), 300.0f});
}

// Arguments: whether the dispatcher runs, and how many of the 200 observers are multi-touch observers.
void BM_TouchFrame(benchmark::State& state) {
    const bool withDispatcher = state.range(0) != 0;
    const int multi = static_cast<int>(state.range(1));
    Engine::Log::SetConsoleEnabled(false);
    Engine::HeadlessHost host;
    Engine::InputSubsystem& input = Engine::InputSubsystem::Current();
    // The dispatcher is handed raw pointers; separate heap objects keep their addresses while the
    // vectors grow.
    std::vector<std::unique_ptr<Follower>> followers;
    std::vector<std::unique_ptr<Gesture>> gestures;
    if (withDispatcher) {
        PelkTouch::TouchDispatcher* dispatcher = PelkTouch::TouchDispatcher::Instance();
        for (int i = 0; i < Observers - multi; ++i) {
            followers.push_back(std::make_unique<Follower>());
            // Priorities repeat from 0 to 6, so many observers tie.
            dispatcher->Add(followers.back().get(), i % 7, false);
        }
        for (int i = 0; i < multi; ++i) {
            gestures.push_back(std::make_unique<Gesture>());
            dispatcher->Add(gestures.back().get(), i % 5);
        }
    }
    // The fingers go down after the observers are registered, with the same ids and base positions
    // that MoveFingers uses.
    for (int finger = 0; finger < Fingers; ++finger)
        input.FingerDown(finger, {100.0f + 50.0f * finger, 300.0f});
    int frame = 0;
    for (; frame < 10; ++frame) { // every record, binding and list has reached its size
        MoveFingers(input, frame);
        host.Step(1);
    }

    // Taken after the warm-up, so growth to the steady size is not counted.
    const uint64_t before = BenchSupport::Allocations();
    for (auto _ : state) {
        MoveFingers(input, ++frame);
        host.Step(1);
    }
    // Read before the counters are filled, since adding named counters can itself allocate.
    const uint64_t allocations = BenchSupport::Allocations() - before;
    // This covers the whole frame, input and host step included; the row with dispatcher 0 gives
    // the share to subtract.
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    if (withDispatcher) {
        state.counters["records"] = PelkTouch::TouchDispatcher::Instance()->TouchCount();
        // The observers die when this function returns, so the dispatcher must drop its pointers
        // first. The record count is read before this.
        PelkTouch::TouchDispatcher::Instance()->Clear();
    }
}
BENCHMARK(BM_TouchFrame)
    ->ArgNames({"dispatcher", "multi"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 100})
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
