// The developer tools' per-frame work: a 40-character world-space text drawn every frame, and a graph of three
// 500-point series (two bar, one line) that samples each series and repaints every frame. Time of whole
// frames; heap allocations per frame inside the text's draws and the graph's sampling and repaint (the
// text's waiting list keeps one copy of each text drawn in the frame).

#include "support/AllocationCounter.h"

#include "src/debug/Graph.h"
#include "src/debug/TextRenderer.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/host/HeadlessHost.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

uint64_t s_Measured = 0;

class TextDrawer : public Engine::Behaviour {
public:
    std::unique_ptr<PelkDebug::TextRenderer> renderer;

protected:
    void Update() override {
        const uint64_t before = BenchSupport::Allocations();
        renderer->Draw("Speed 12.5 m/s, altitude 340 m, fuel 88%", Engine::Vector3(1, 2, 0), Engine::Color(1, 1, 0, 1),
                       0.5f);
        s_Measured += BenchSupport::Allocations() - before;
    }
};

void BM_WorldTextFrame(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    Engine::HeadlessHost host;
    TextDrawer* drawer = Engine::GameObject::Create("Text")->AddComponent<TextDrawer>();
    drawer->renderer = std::make_unique<PelkDebug::TextRenderer>(36);
    if (!drawer->renderer->Font()) {
        state.SkipWithError("no system mono font");
        return;
    }
    host.Step(3);
    s_Measured = 0;
    for (auto _ : state)
        host.Step(1);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(s_Measured) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_WorldTextFrame)->Unit(benchmark::kMicrosecond);

// Samples its three series and repaints (the vertex lists the GUI's repaint builds) once per frame.
class GraphFeeder : public Engine::Behaviour {
public:
    PelkDebug::Graph* graph = nullptr;
    float t = 0.0f;

protected:
    void Update() override {
        const uint64_t before = BenchSupport::Allocations();
        t += 1.0f;
        graph->AddPoint(0, t, std::sin(t));
        graph->AddPoint(1, t, std::cos(t));
        graph->AddPoint(2, t, -std::sin(t));
        graph->BuildVertices();
        s_Measured += BenchSupport::Allocations() - before;
    }
};

void BM_GraphFrame(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    Engine::HeadlessHost host;
    Engine::GameObject* object = Engine::GameObject::Create("Graph");
    PelkDebug::Graph* graph = object->AddComponent<PelkDebug::Graph>();
    host.Step(1);
    graph->AddSeries("a", PelkDebug::GraphStyle::Bar);
    graph->AddSeries("b", PelkDebug::GraphStyle::Bar);
    graph->AddSeries("c", PelkDebug::GraphStyle::Line);
    for (int i = 0; i < 500; ++i)
        for (int s = 0; s < 3; ++s)
            graph->AddPoint(s, static_cast<float>(i), static_cast<float>(i % 7));
    object->AddComponent<GraphFeeder>()->graph = graph;
    host.Step(3);
    s_Measured = 0;
    for (auto _ : state)
        host.Step(1);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(s_Measured) / static_cast<double>(state.iterations()));
    state.counters["line_vertices"] = static_cast<double>(graph->LineVertices().size());
    state.counters["quad_vertices"] = static_cast<double>(graph->QuadVertices().size());
}
BENCHMARK(BM_GraphFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
