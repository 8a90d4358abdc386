// 2,000 opaque meshes of 50 triangles drawn off screen at 1136 x 640 (software renderer): one engine frame with
// a camera, against the same triangles handed to SDL_RenderGeometry directly (opaque too), once per mesh and in
// one call; and the engine frame with 50 custom-draw strips of 300 points (600 vertices each, ribbons as the
// flight trails draw them) among the meshes. Engine frames report heap allocations per frame in steady
// state. BM_EngineAgainstRaw runs an engine frame and a raw per-mesh frame by turns in one process and compares
// their pixels afterwards (`pixels_differing`, `largest_channel_difference`). Prints the engine's time over each
// raw time at the end.

#include "support/AllocationCounter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/host/HeadlessHost.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CustomDrawRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSubsystem.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int Width = 1136, Height = 640;
constexpr int MeshCount = 2000, Triangles = 50;
constexpr float PixelsPerUnit = Height / 10.0f; // orthographic size 5

struct Blob {
    Engine::Vector3 position;
    Engine::Color color;
};

// A fan of 50 triangles around the centre, radius 0.25 units (16 pixels).
Engine::Asset<Engine::Mesh> FanMesh(const Engine::Color& color) {
    std::vector<Engine::Vector3> vertices{{0, 0, 0}};
    std::vector<int> triangles;
    for (int i = 0; i <= Triangles; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / Triangles;
        vertices.emplace_back(0.25f * std::cos(a), 0.25f * std::sin(a), 0.0f);
        if (i > 0) triangles.insert(triangles.end(), {0, i, i + 1});
    }
    std::vector<Engine::Color> colors(vertices.size(), color);
    colors[0] = Engine::Color::White();
    return Engine::Mesh::Create(std::move(vertices), std::move(triangles), std::move(colors));
}

std::vector<Blob> Blobs() {
    Engine::RandomGenerator random(42);
    std::vector<Blob> blobs;
    for (int i = 0; i < MeshCount; ++i)
        blobs.push_back({{random.Range(-8.5f, 8.5f), random.Range(-4.8f, 4.8f), 0.0f},
                         Engine::Color(random.Value(), random.Value(), random.Value(), 1.0f)});
    return blobs;
}

constexpr int StripCount = 50, StripPoints = 300;

// A wavy ribbon across the view, two vertices per point with a colour each, made once.
class BenchStrip : public Engine::CustomDrawRenderer {
public:
    void Build(int index) {
        const float y = -4.5f + 9.0f * static_cast<float>(index) / StripCount;
        const float z = -1.0f + 2.0f * static_cast<float>(index % 7) / 7.0f; // among the meshes' depths
        for (int i = 0; i < StripPoints; ++i) {
            const float t = static_cast<float>(i) / (StripPoints - 1);
            const float x = -8.5f + 17.0f * t, wave = y + 0.3f * std::sin(t * 12.0f + static_cast<float>(index));
            const Engine::Color color(t, 1.0f - t, 0.5f, 1.0f - t * 0.8f);
            m_Positions.emplace_back(x, wave - 0.08f, z);
            m_Positions.emplace_back(x, wave + 0.08f, z);
            m_Colors.insert(m_Colors.end(), {color, color});
        }
        SetWorldBounds(Engine::Bounds({0.0f, y, z}, {17.2f, 0.8f, 0.0f}));
    }

protected:
    void OnCustomDraw(const Engine::CustomDraw& draw) override {
        draw.DrawTriangleStrip(m_Positions, m_Colors, {}, SharedMaterial().get());
    }

private:
    std::vector<Engine::Vector3> m_Positions;
    std::vector<Engine::Color> m_Colors;
};

void EngineFrame(benchmark::State& state, bool strips) {
    Engine::HeadlessHost host;
    host.SetScreen(Width, Height);
    host.Boot([strips] {
        Engine::GameObject* eye = Engine::GameObject::Create("Camera");
        eye->GetTransform()->SetPosition({0, 0, -10});
        eye->AddComponent<Engine::Camera>()->SetOrthographic(true);
        for (const Blob& blob : Blobs()) {
            Engine::GameObject* object = Engine::GameObject::Create("Blob");
            object->GetTransform()->SetPosition(blob.position);
            object->AddComponent<Engine::MeshFilter>()->SetSharedMesh(FanMesh(blob.color));
            object->AddComponent<Engine::MeshRenderer>();
        }
        for (int i = 0; strips && i < StripCount; ++i)
            Engine::GameObject::Create("Strip")->AddComponent<BenchStrip>()->Build(i);
    });
    host.Step(10); // every list and scratch buffer has reached its size
    SDL_Renderer* renderer = Engine::RenderSubsystem::Current().Device()->Renderer();
    const uint64_t before = BenchSupport::Allocations();
    for (auto _ : state) {
        host.Step(1);
        SDL_RenderFlush(renderer);
    }
    const uint64_t allocations = BenchSupport::Allocations() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    const auto& stats = Engine::RenderSubsystem::Current().LastStats();
    state.counters["triangles"] = stats.trianglesSubmitted;
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["renderersDrawn"] = stats.renderersDrawn;
}

void BM_EngineFrame(benchmark::State& state) {
    EngineFrame(state, false);
}

void BM_EngineFrameWithStrips(benchmark::State& state) {
    EngineFrame(state, true);
}

// Drawn as the engine draws off screen: the software renderer on a surface of the screen's size.
struct RawScene {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::vector<std::vector<SDL_Vertex>> vertices;
    std::vector<int> indices;

    RawScene() {
        // The same fans, already in pixels.
        for (int i = 1; i <= Triangles; ++i)
            indices.insert(indices.end(), {0, i, i + 1});
        for (const Blob& blob : Blobs()) {
            const Engine::Color32 c(blob.color);
            std::vector<SDL_Vertex> fan;
            const float cx = Width * 0.5f + blob.position.x * PixelsPerUnit;
            const float cy = Height * 0.5f - blob.position.y * PixelsPerUnit;
            fan.push_back({{cx, cy}, {255, 255, 255, 255}, {0, 0}});
            for (int i = 0; i <= Triangles; ++i) {
                const float a = 6.2831853f * static_cast<float>(i) / Triangles;
                fan.push_back({{cx + 16.0f * std::cos(a), cy - 16.0f * std::sin(a)}, {c.r, c.g, c.b, 255}, {0, 0}});
            }
            vertices.push_back(std::move(fan));
        }
    }
    ~RawScene() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // A black clear; the fans are opaque, so they are written without blending, as the engine writes them.
    void Begin() {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderFillRect(renderer, nullptr);
    }
    void DrawPerMesh() {
        Begin();
        for (const auto& fan : vertices)
            SDL_RenderGeometry(renderer, nullptr, fan.data(), static_cast<int>(fan.size()), indices.data(),
                               static_cast<int>(indices.size()));
        SDL_RenderFlush(renderer);
    }
};

void BM_RawGeometryPerMesh(benchmark::State& state) {
    RawScene scene;
    for (auto _ : state)
        scene.DrawPerMesh();
}

void BM_RawGeometryOneCall(benchmark::State& state) {
    RawScene scene;
    std::vector<SDL_Vertex> all;
    std::vector<int> indices;
    for (const auto& fan : scene.vertices) {
        const int base = static_cast<int>(all.size());
        all.insert(all.end(), fan.begin(), fan.end());
        for (int index : scene.indices)
            indices.push_back(base + index);
    }
    for (auto _ : state) {
        scene.Begin();
        SDL_RenderGeometry(scene.renderer, nullptr, all.data(), static_cast<int>(all.size()), indices.data(),
                           static_cast<int>(indices.size()));
        SDL_RenderFlush(scene.renderer);
    }
}

// The engine frame and the raw per-mesh frame by turns, each timed on its own, then the two images compared.
void BM_EngineAgainstRaw(benchmark::State& state) {
    Engine::HeadlessHost host;
    host.SetScreen(Width, Height);
    Engine::Camera* camera = nullptr;
    std::vector<Engine::GameObject*> objects;
    host.Boot([&] {
        Engine::GameObject* eye = Engine::GameObject::Create("Camera");
        eye->GetTransform()->SetPosition({0, 0, -10});
        camera = eye->AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetBackgroundColor(Engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
        for (const Blob& blob : Blobs()) {
            Engine::GameObject* object = Engine::GameObject::Create("Blob");
            object->GetTransform()->SetPosition(blob.position);
            object->AddComponent<Engine::MeshFilter>()->SetSharedMesh(FanMesh(blob.color));
            object->AddComponent<Engine::MeshRenderer>();
            objects.push_back(object);
        }
    });
    host.Step(10);
    Engine::RenderDevice* device = Engine::RenderSubsystem::Current().Device();
    // The raw side gets the very pixels the engine computes for each vertex (its matrices, in its order, and its
    // sixteenth-of-a-pixel snap), so any difference left is in how the triangles reach the screen.
    RawScene raw;
    const Engine::Matrix4x4 viewProjection = camera->ProjectionMatrix() * camera->WorldToCameraMatrix();
    auto snap = [](float pixel) { return std::round(pixel * 16.0f) * (1.0f / 16.0f); };
    for (size_t m = 0; m < objects.size(); ++m) {
        const Engine::Matrix4x4 mvp = viewProjection * objects[m]->GetTransform()->LocalToWorldMatrix();
        const Engine::Mesh& mesh = *objects[m]->GetComponent<Engine::MeshFilter>()->SharedMesh();
        for (size_t v = 0; v < raw.vertices[m].size(); ++v) {
            const Engine::Vector3& p = mesh.Vertices()[v];
            const Engine::Vector4 clip = mvp * Engine::Vector4(p.x, p.y, p.z, 1.0f);
            const float inverse = 1.0f / clip.w;
            raw.vertices[m][v].position = {snap((clip.x * inverse + 1.0f) * Width * 0.5f),
                                           snap((1.0f - clip.y * inverse) * Height * 0.5f)};
        }
    }
    double engineSeconds = 0.0, rawSeconds = 0.0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        host.Step(1);
        SDL_RenderFlush(device->Renderer());
        const auto middle = std::chrono::steady_clock::now();
        raw.DrawPerMesh();
        const auto end = std::chrono::steady_clock::now();
        engineSeconds += std::chrono::duration<double>(middle - start).count();
        rawSeconds += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    }
    std::vector<Engine::Color32> engine, rawPixels;
    device->ReadPixels(0, 0, Width, Height, engine);
    rawPixels.resize(engine.size());
    SDL_RenderReadPixels(raw.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rawPixels.data(), Width * 4);
    int differing = 0, largest = 0;
    for (size_t i = 0; i < engine.size(); ++i) {
        const Engine::Color32 a = engine[i], b = rawPixels[i];
        const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        if (d > 0) ++differing;
        largest = std::max(largest, d);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["engine_ms"] = engineSeconds * 1e3 / runs;
    state.counters["raw_ms"] = rawSeconds * 1e3 / runs;
    state.counters["ratio"] = engineSeconds / rawSeconds;
    state.counters["pixels_differing"] = differing;
    state.counters["largest_channel_difference"] = largest;
}

BENCHMARK(BM_EngineAgainstRaw)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineFrameWithStrips)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawGeometryPerMesh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawGeometryOneCall)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's time per iteration for the closing ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;
    std::set<std::string> medians;
    void ReportRuns(const std::vector<Run>& runs) override {
        // One run, or the median of repeated runs when there are repetitions.
        for (const Run& run : runs) {
            const std::string name = run.run_name.function_name;
            if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !medians.count(name))
                seconds[name] = run.real_accumulated_time / static_cast<double>(run.iterations);
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                seconds[name] = run.GetAdjustedRealTime() / 1e3; // reported in milliseconds
                medians.insert(name);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& s = reporter.seconds;
    auto find = [&](const char* name) {
        auto it = s.find(name);
        return it == s.end() ? 0.0 : it->second;
    };
    const double engine = find("BM_EngineFrame");
    for (const char* raw : {"BM_RawGeometryPerMesh", "BM_RawGeometryOneCall"})
        if (engine > 0 && find(raw) > 0) std::printf("engine / %s = %.3f\n", raw + 3, engine / find(raw));
    benchmark::Shutdown();
    return 0;
}
