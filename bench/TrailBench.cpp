// One ribbon at the default settings (2 s, minimum distance 0.1: a buffer of 300 points) behind a carrier that
// circles 0.1 units per frame at 150 frames a second, so about 300 points are live, drawn as a plain and a banded
// strip. Time and heap allocations per render in steady state: the ribbon's own render step into a sink that
// only counts, and the whole headless frame with the camera drawing it.

#include "src/game/flying/trails/FlightTrailRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSubsystem.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>

#include "support/AllocationCounter.h"

namespace {

using Aerivo::Flying::Trails::FlightTrailRenderer;

constexpr double FrameDelta = 1.0 / 150.0;
constexpr float Radius = 8.0f;       // a path of 50 units: the live 30 units never cross
constexpr float StepLength = 0.105f; // an arc a little longer than the minimum distance: a point per frame

class CountingSink : public FlightTrailRenderer::StripSink {
public:
    size_t vertices = 0;
    void DrawStrip(std::span<const Engine::Vector3> positions, std::span<const Engine::Color>,
                   const Engine::Material*) override {
        vertices += positions.size();
    }
};

struct Ribbon {
    FlightTrailRenderer* trail = nullptr;
    Engine::Transform* carrier = nullptr;
    int frame = 0;

    void Move() {
        const float angle = static_cast<float>(++frame) * StepLength / Radius;
        carrier->SetPosition({Radius * std::cos(angle), Radius * std::sin(angle), 0});
    }
};

Ribbon MakeRibbon() {
    Ribbon ribbon;
    Engine::GameObject* object = Engine::GameObject::Create("Trail");
    ribbon.carrier = object->GetTransform();
    ribbon.trail = object->AddComponent<FlightTrailRenderer>();
    ribbon.trail->SetSharedMaterial(Engine::Material::Create());
    FlightTrailRenderer::StripParams banded;
    banded.DrawMode = FlightTrailRenderer::StripDrawMode::Bands;
    banded.Bands.resize(2);
    banded.Bands[0].Colour.SetColor(Engine::Color(1, 0, 0, 1));
    banded.Bands[1].Colour.SetColor(Engine::Color(0, 0, 1, 1));
    banded.Bands[1].Length = 0.2f;
    ribbon.trail->Strips().push_back(banded);
    return ribbon;
}

void Report(benchmark::State& state, uint64_t allocations, int points) {
    state.counters["allocs_per_render"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["points"] = points;
}

// The ribbon's render step alone: sample, build both strips, age.
void BM_TrailRenderStep(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    Engine::HeadlessHost host(FrameDelta);
    Ribbon ribbon;
    host.Boot([&ribbon] { ribbon = MakeRibbon(); });
    CountingSink sink;
    // No camera: the frame only moves the clock, off the timer; the render step is called here.
    const auto frame = [&] {
        ribbon.Move();
        host.Step(1);
    };
    for (int i = 0; i < 600; ++i) { // 4 s: the ribbon is full and every scratch buffer has its size
        frame();
        ribbon.trail->RenderInto(sink);
    }
    uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        frame();
        const uint64_t before = BenchSupport::Allocations();
        state.ResumeTiming();
        ribbon.trail->RenderInto(sink);
        allocations += BenchSupport::Allocations() - before;
    }
    Report(state, allocations, ribbon.trail->Points()->Count());
    benchmark::DoNotOptimize(sink.vertices);
}
BENCHMARK(BM_TrailRenderStep)->Unit(benchmark::kMicrosecond);

// A whole headless frame with an orthographic camera drawing the ribbon (ribbon 1) or nothing (ribbon 0: the
// frame's own cost, to subtract).
void BM_TrailFrame(benchmark::State& state) {
    const bool withRibbon = state.range(0) != 0;
    Engine::Log::SetConsoleEnabled(false);
    Engine::HeadlessHost host(FrameDelta);
    host.SetScreen(320, 240);
    Ribbon ribbon;
    host.Boot([&ribbon, withRibbon] {
        Engine::GameObject* eye = Engine::GameObject::Create("Camera");
        eye->GetTransform()->SetPosition({0, 0, -10});
        auto* camera = eye->AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(10);
        ribbon = MakeRibbon();
        if (!withRibbon) ribbon.trail->SetEnabled(false);
    });
    for (int i = 0; i < 600; ++i) {
        ribbon.Move();
        host.Step(1);
    }
    SDL_Renderer* renderer = Engine::RenderSubsystem::Current().Device()->Renderer();
    const uint64_t before = BenchSupport::Allocations();
    for (auto _ : state) {
        ribbon.Move();
        host.Step(1);
        SDL_RenderFlush(renderer);
    }
    Report(state, BenchSupport::Allocations() - before, withRibbon ? ribbon.trail->Points()->Count() : 0);
}
BENCHMARK(BM_TrailFrame)->ArgName("ribbon")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
