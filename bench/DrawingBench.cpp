// Building stroke geometry: per render, every line turns the points that arrived since the last render into
// smoothed, feathered triangles. Time and heap allocations per render in steady state, for one finger and
// ten, with one new point per render (a frame) and with many (renders that come late). The second benchmark
// adds the rest of a render: copying into the mesh and drawing it into a 1136 x 640 picture.

#include "src/drawing/DrawingSurface.h"
#include "src/drawing/Line.h"
#include "src/drawing/LineDrawingTool.h"
#include "src/drawing/LineGeometry.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/Camera.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "support/AllocationCounter.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;

// A wavy path that never ends, a different one per finger.
Engine::Vector2 PathPoint(int finger, int step) {
    const float t = static_cast<float>(step) * 0.05f;
    return {std::fmod(t * 3.0f, 16.0f) - 8.0f, std::sin(t + static_cast<float>(finger)) * 3.0f + finger * 0.3f - 1.5f};
}

void AddPoints(std::vector<PelkDrawing::Line>& lines, int& step, int points, const PelkDrawing::LineOptions& options) {
    for (int k = 0; k < points; ++k) {
        ++step;
        for (size_t finger = 0; finger < lines.size(); ++finger)
            lines[finger].Move(PathPoint(static_cast<int>(finger), step), Engine::Color::Black(), options, Frame);
    }
}

// Arguments: fingers, new points per render.
void BM_BuildGeometry(benchmark::State& state) {
    const int fingers = static_cast<int>(state.range(0));
    const int points = static_cast<int>(state.range(1));
    const PelkDrawing::LineOptions options;
    std::vector<PelkDrawing::Line> lines(static_cast<size_t>(fingers));
    for (int finger = 0; finger < fingers; ++finger)
        lines[static_cast<size_t>(finger)].Begin(PathPoint(finger, 0), Engine::Color::Black(), options);
    PelkDrawing::LineGeometry geometry;
    int step = 0;
    for (int warm = 0; warm < 20; ++warm) { // arrays at their size
        AddPoints(lines, step, points, options);
        geometry.Reset();
        for (auto& line : lines)
            line.OnRender(geometry);
    }
    const uint64_t before = BenchSupport::Allocations();
    int64_t vertices = 0;
    for (auto _ : state) {
        AddPoints(lines, step, points, options);
        geometry.Reset();
        for (auto& line : lines)
            line.OnRender(geometry);
        vertices += geometry.VertexCount();
        benchmark::DoNotOptimize(geometry.Vertices().data());
    }
    const double renders = static_cast<double>(state.iterations());
    state.counters["allocs_per_render"] =
        benchmark::Counter(static_cast<double>(BenchSupport::Allocations() - before) / renders);
    state.counters["vertices_per_render"] = benchmark::Counter(static_cast<double>(vertices) / renders);
}
BENCHMARK(BM_BuildGeometry)
    ->ArgNames({"fingers", "points"})
    ->Args({1, 1})
    ->Args({10, 1})
    ->Args({1, 16})
    ->Args({10, 16})
    ->Args({1, 100})
    ->Unit(benchmark::kMicrosecond);

// Arguments: fingers (one new point each per render).
void BM_ToolRender(benchmark::State& state) {
    const int fingers = static_cast<int>(state.range(0));
    Engine::Log::SetConsoleEnabled(false);
    Engine::HeadlessHost host;
    Engine::GameObject* cameraObject = Engine::GameObject::Create("Camera");
    cameraObject->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetEnabled(false); // the benchmark renders the tool alone
    Engine::GameObject* surfaceObject = Engine::GameObject::Create("Surface");
    surfaceObject->GetTransform()->SetParent(cameraObject->GetTransform(), false);
    auto* surface = surfaceObject->AddComponent<PelkDrawing::DrawingSurface>();
    surface->SetCamera(camera);
    auto* tool = surfaceObject->AddComponent<PelkDrawing::LineDrawingTool>();
    host.Step(1);
    const PelkDrawing::LineOptions options;
    for (int finger = 0; finger < fingers; ++finger)
        tool->FindOrCreateLine(finger).Begin(PathPoint(finger, 0), Engine::Color::Black(), options);
    int step = 0;
    auto addPoints = [&] {
        ++step;
        for (int finger = 0; finger < fingers; ++finger)
            tool->FindLine(finger)->Move(PathPoint(finger, step), Engine::Color::Black(), options, Frame);
    };
    for (int warm = 0; warm < 20; ++warm) {
        addPoints();
        tool->OnRender(*surface);
    }
    const uint64_t before = BenchSupport::Allocations();
    for (auto _ : state) {
        addPoints();
        tool->OnRender(*surface);
    }
    state.counters["allocs_per_render"] = benchmark::Counter(static_cast<double>(BenchSupport::Allocations() - before) /
                                                             static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ToolRender)->ArgName("fingers")->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
