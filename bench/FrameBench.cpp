// One frame of the engine, in steady state: the time per frame and the heap allocations per frame (at the C
// allocator).
// - BM_Frame: 10,000 behaviours that have Update and 1,000 running routines.
// - BM_FrameWithCameraAndEventSystem: that frame, and the same frame with one camera (nothing to draw) and a UI
//   event system over a canvas with one image, run by turns in one process; `ratio` is the second over the first.
// - BM_FrameScaling: 1,000, 10,000 and 100,000 behaviours with Update, by turns; the time per behaviour of each
//   and `ratio_100k_10k`, the 100,000 frame over the 10,000 frame.
// - BM_DestroyRootsInOneFrame: 5,000 and 20,000 root objects (each with a behaviour) destroyed in one frame, by
//   turns; the frame's time for each and `ratio_20k_5k` (4 when destroying is linear).
// - BM_DestroyChildrenInOneFrame: the same with 5,000 and 20,000 children of one parent.
// - BM_ToggleActive: a pooled object of three behaviours deactivated and activated again; `allocs_per_toggle`.
// The screen is 64 x 64 pixels, so the camera's clear costs next to nothing and the figures show the per-object
// work.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/Camera.h"
#include "engine/routine/NextFrame.h"
#include "engine/routine/Seconds.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/RectTransform.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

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

struct Scene {
    int spinners = 10000;
    int tickers = 1000;
    bool cameraAndEventSystem = false;
};

struct Measure {
    double microsecondsPerFrame = 0.0;
    double allocationsPerFrame = 0.0;
};

void Build(const Scene& scene) {
    for (int i = 0; i < scene.spinners; ++i)
        Engine::GameObject::Create("spinner")->AddComponent<Spinner>();
    for (int i = 0; i < scene.tickers; ++i) {
        auto* ticker = Engine::GameObject::Create("ticker")->AddComponent<Ticker>();
        if (i % 2 == 0)
            ticker->StartRoutine(ticker->Tick());
        else
            ticker->StartRoutine(ticker->Pause());
    }
    if (!scene.cameraAndEventSystem) return;
    Engine::GameObject* camera = Engine::GameObject::Create("camera");
    camera->GetTransform()->SetPosition(Engine::Vector3(0.0f, 0.0f, -10.0f));
    camera->AddComponent<Engine::Camera>();
    Engine::GameObject* events = Engine::GameObject::Create("events");
    events->AddComponent<Engine::UI::EventSystem>();
    events->AddComponent<Engine::UI::PointerInputModule>();
    Engine::GameObject* canvas = Engine::GameObject::Create("canvas");
    canvas->AddComponent<Engine::UI::RectTransform>();
    canvas->AddComponent<Engine::UI::Canvas>();
    canvas->AddComponent<Engine::UI::GraphicRaycaster>();
    Engine::GameObject* image = Engine::GameObject::Create("image");
    image->AddComponent<Engine::UI::RectTransform>();
    image->GetTransform()->SetParent(canvas->GetTransform(), false);
    image->AddComponent<Engine::UI::Image>();
}

Measure Run(const Scene& scene, int frames) {
    Engine::HeadlessHost host;
    host.SetScreen(64, 64);
    Build(scene);
    host.Step(10); // every Start has run and every list has reached its size
    const uint64_t before = BenchSupport::Allocations();
    const auto start = std::chrono::steady_clock::now();
    host.Step(frames);
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    const uint64_t allocations = BenchSupport::Allocations() - before;
    return {us / frames, static_cast<double>(allocations) / frames};
}

void BM_Frame(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    Measure total;
    for (auto _ : state) {
        const Measure m = Run(Scene{}, 200);
        total.microsecondsPerFrame += m.microsecondsPerFrame;
        total.allocationsPerFrame += m.allocationsPerFrame;
        state.SetIterationTime(m.microsecondsPerFrame / 1e6);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["us_per_frame"] = total.microsecondsPerFrame / runs;
    state.counters["allocs_per_frame"] = total.allocationsPerFrame / runs;
}
BENCHMARK(BM_Frame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5);

void BM_FrameWithCameraAndEventSystem(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    Measure plain, extras;
    for (auto _ : state) {
        const Measure a = Run(Scene{}, 200);
        const Measure b = Run(Scene{10000, 1000, true}, 200);
        plain.microsecondsPerFrame += a.microsecondsPerFrame;
        plain.allocationsPerFrame += a.allocationsPerFrame;
        extras.microsecondsPerFrame += b.microsecondsPerFrame;
        extras.allocationsPerFrame += b.allocationsPerFrame;
        state.SetIterationTime(b.microsecondsPerFrame / 1e6);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["plain_us"] = plain.microsecondsPerFrame / runs;
    state.counters["with_us"] = extras.microsecondsPerFrame / runs;
    state.counters["ratio"] = extras.microsecondsPerFrame / plain.microsecondsPerFrame;
    state.counters["plain_allocs_per_frame"] = plain.allocationsPerFrame / runs;
    state.counters["with_allocs_per_frame"] = extras.allocationsPerFrame / runs;
}
BENCHMARK(BM_FrameWithCameraAndEventSystem)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5);

void BM_FrameScaling(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    constexpr int Sizes[] = {1000, 10000, 100000};
    double us[3] = {};
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i)
            us[i] += Run(Scene{Sizes[i], 0, false}, i == 2 ? 20 : 200).microsecondsPerFrame;
        state.SetIterationTime(us[2] / 1e6);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["ns_per_behaviour_1k"] = us[0] / runs * 1000.0 / Sizes[0];
    state.counters["ns_per_behaviour_10k"] = us[1] / runs * 1000.0 / Sizes[1];
    state.counters["ns_per_behaviour_100k"] = us[2] / runs * 1000.0 / Sizes[2];
    state.counters["ratio_100k_10k"] = us[2] / us[1];
}
BENCHMARK(BM_FrameScaling)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3);

double DestroyFrameMilliseconds(int roots) {
    Engine::HeadlessHost host;
    host.SetScreen(64, 64);
    std::vector<Engine::GameObject*> objects;
    for (int i = 0; i < roots; ++i) {
        objects.push_back(Engine::GameObject::Create("spinner"));
        objects.back()->AddComponent<Spinner>();
    }
    host.Step(2);
    for (Engine::GameObject* object : objects)
        Engine::Object::Destroy(object);
    const auto start = std::chrono::steady_clock::now();
    host.Step(1);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_DestroyRootsInOneFrame(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    double small = 0.0, large = 0.0;
    for (auto _ : state) {
        small += DestroyFrameMilliseconds(5000);
        const double l = DestroyFrameMilliseconds(20000);
        large += l;
        state.SetIterationTime(l / 1000.0);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["ms_5k"] = small / runs;
    state.counters["ms_20k"] = large / runs;
    state.counters["ratio_20k_5k"] = large / small;
}
BENCHMARK(BM_DestroyRootsInOneFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Children of one parent destroyed in one frame.
double DestroyChildrenFrameMilliseconds(int children) {
    Engine::HeadlessHost host;
    host.SetScreen(64, 64);
    Engine::GameObject* parent = Engine::GameObject::Create("parent");
    std::vector<Engine::GameObject*> objects;
    for (int i = 0; i < children; ++i) {
        objects.push_back(Engine::GameObject::Create("spinner"));
        objects.back()->AddComponent<Spinner>();
        objects.back()->GetTransform()->SetParent(parent->GetTransform(), false);
    }
    host.Step(2);
    for (Engine::GameObject* object : objects)
        Engine::Object::Destroy(object);
    const auto start = std::chrono::steady_clock::now();
    host.Step(1);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_DestroyChildrenInOneFrame(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    double small = 0.0, large = 0.0;
    for (auto _ : state) {
        small += DestroyChildrenFrameMilliseconds(5000);
        const double l = DestroyChildrenFrameMilliseconds(20000);
        large += l;
        state.SetIterationTime(l / 1000.0);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["ms_5k"] = small / runs;
    state.counters["ms_20k"] = large / runs;
    state.counters["ratio_20k_5k"] = large / small;
}
BENCHMARK(BM_DestroyChildrenInOneFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// A pooled object (a root with a behaviour and two children with behaviours) deactivated and activated again, in
// steady state: allocations per toggle (one SetActive(false) and one SetActive(true)).
void BM_ToggleActive(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    Engine::HeadlessHost host;
    host.SetScreen(64, 64);
    Engine::GameObject* pooled = Engine::GameObject::Create("pooled");
    pooled->AddComponent<Spinner>();
    for (int i = 0; i < 2; ++i) {
        Engine::GameObject* child = Engine::GameObject::Create("part");
        child->AddComponent<Spinner>();
        child->GetTransform()->SetParent(pooled->GetTransform(), false);
    }
    host.Step(2);
    for (int i = 0; i < 10; ++i) { // the lists reach their sizes
        pooled->SetActive(false);
        pooled->SetActive(true);
    }
    const uint64_t before = BenchSupport::Allocations();
    for (auto _ : state) {
        pooled->SetActive(false);
        pooled->SetActive(true);
    }
    state.counters["allocs_per_toggle"] =
        static_cast<double>(BenchSupport::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ToggleActive)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
