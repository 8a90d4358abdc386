// Repopulating canvas graphics: a mesh graphic of a 1,000-triangle mesh handing out its kept vertex stream
// against computing it anew every time, and a rounded rectangle with its outline (built anew every time,
// through the pooled lists). Counts heap allocations per population.

#include "support/AllocationCounter.h"

#include "src/ui/MeshGraphic.h"
#include "src/ui/OutlineType.h"
#include "src/ui/RectangleGraphic.h"
#include "src/ui/RectangleOutline.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int Triangles = 1000;

// Vertex 0 is the centre and pass i adds rim vertex i + 1, so the triangle {0, i, i + 1} joins the
// centre to the rim vertices of the previous pass and this one. Pass 0 has no previous rim vertex
// and adds no triangle. The loop runs to i == Triangles inclusive: the last rim vertex, 1001, lies
// at the angle of the first and closes the circle, giving 1,002 vertices for 1,000 triangles.
Engine::Asset<Engine::Mesh> FanMesh() {
    std::vector<Engine::Vector3> vertices{{0, 0, 0}};
    std::vector<int> triangles;
    for (int i = 0; i <= Triangles; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / Triangles;
        vertices.emplace_back(std::cos(a), std::sin(a), 0.0f);
        if (i > 0) triangles.insert(triangles.end(), {0, i, i + 1});
    }
    return Engine::Mesh::Create(std::move(vertices), std::move(triangles));
}

Engine::GameObject* Element(Engine::GameObject* canvas) {
    Engine::GameObject* object = Engine::GameObject::Create("Element");
    object->GetTransform()->SetParent(canvas->GetTransform(), false);
    Engine::UI::RectTransform::Of(object)->SetSizeDelta({300, 200});
    return object;
}

// Call it after the timing loop, when iterations() holds the number of populations run. The
// counter covers the whole program, so `before` has to be read right before the loop, or setup
// allocations are counted too: 5,000 allocations over 1,000 iterations report 5.
void Report(benchmark::State& state, uint64_t before) {
    state.counters["allocs_per_population"] = benchmark::Counter(
        static_cast<double>(BenchSupport::Allocations() - before) / static_cast<double>(state.iterations()));
}

// Argument: 1 hands out the kept stream, 0 drops it before every population.
void BM_MeshGraphicPopulation(benchmark::State& state) {
    const bool kept = state.range(0) != 0;
    Engine::Log::SetConsoleEnabled(false);
    Engine::HeadlessHost host;
    Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
    canvas->AddComponent<Engine::UI::Canvas>();
    auto* graphic = Element(canvas)->AddComponent<PelkUI::MeshGraphic>();
    graphic->SetMesh(FanMesh());
    graphic->SetScaleMode(PelkUI::MeshGraphicScaleMode::AspectFit);
    graphic->SetAlignMode(PelkUI::MeshGraphicAlignMode::MiddleCenter);
    // One population before the baseline is read, so that what only the first one has to build is
    // not charged to the kept case.
    graphic->Rebuild();
    const uint64_t before = BenchSupport::Allocations();
    for (auto _ : state) {
        // This runs inside the timed loop, so the time and allocations of dropping the stream
        // belong to the result for argument 0.
        if (!kept) graphic->RebuildMesh();
        graphic->Rebuild();
        // Reading the result through DoNotOptimize keeps the compiler from treating the population
        // as unused work.
        benchmark::DoNotOptimize(graphic->Vertices().data());
    }
    Report(state, before);
}
BENCHMARK(BM_MeshGraphicPopulation)->ArgName("kept")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_RoundedRectangleWithOutline(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    Engine::HeadlessHost host;
    Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
    canvas->AddComponent<Engine::UI::Canvas>();
    Engine::GameObject* object = Element(canvas);
    auto* fill = object->AddComponent<PelkUI::RectangleGraphic>();
    fill->SetType(PelkUI::FillType::Fill);
    fill->SetRadius(24);
    // The outline sits on the same object as the fill. The loop only rebuilds the fill, so the
    // outline's share is measured as part of that rebuild.
    auto* outline = object->AddComponent<PelkUI::RectangleOutline>();
    outline->SetType(PelkUI::OutlineType::Outer);
    outline->SetSize(4);
    // Populates once before counting, so the pooled lists have already been filled once when the
    // baseline is read.
    fill->Rebuild();
    const uint64_t before = BenchSupport::Allocations();
    for (auto _ : state) {
        fill->Rebuild();
        benchmark::DoNotOptimize(fill->Vertices().data());
    }
    Report(state, before);
}
BENCHMARK(BM_RoundedRectangleWithOutline)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
