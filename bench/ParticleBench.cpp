// 20 particle systems of 200 live particles each, stepped and drawn off screen at 1136 x 640 (software
// renderer) with one orthographic camera: the time per frame and the heap allocations per frame in steady
// state. Beside it the same systems stepped without renderers or camera (the simulation alone), and 20
// small mesh quads drawn by the camera (what the render pass itself allocates for 20 renderers, so the
// difference is what the particles cost).

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSubsystem.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "support/AllocationCounter.h"

namespace {

constexpr int Width = 1136, Height = 640;
constexpr int Systems = 20, ParticlesPerSystem = 200;

void MakeCamera() {
    Engine::GameObject* eye = Engine::GameObject::Create("Camera");
    eye->GetTransform()->SetPosition({0, 0, -10});
    eye->AddComponent<Engine::Camera>()->SetOrthographic(true);
}

// Looping puffs: 100 particles a second living 2 s keep 200 alive, each on a cone with gravity, fading and
// shrinking over their lives.
void MakeSystems(bool drawn) {
    for (int i = 0; i < Systems; ++i) {
        Engine::GameObject* object = Engine::GameObject::Create("Puff");
        object->GetTransform()->SetPosition({-8.0f + 0.85f * static_cast<float>(i), -3.0f + 0.3f * (i % 5), 0.0f});
        object->GetTransform()->SetEulerAngles({-90.0f, 0.0f, 0.0f}); // the cone opens upwards
        auto* system = object->AddComponent<Engine::ParticleSystem>();
        auto& main = system->Main();
        main.startLifetime = 2.0f;
        main.startSpeed = 2.0f;
        main.startSize = 0.3f;
        main.gravityModifier = 0.1f;
        main.maxParticles = ParticlesPerSystem;
        main.simulationSpace = Engine::ParticleSystemSimulationSpace::World;
        system->Emission().rateOverTime = ParticlesPerSystem / main.startLifetime;
        system->Shape().shapeType = Engine::ParticleSystemShapeType::Cone;
        system->Shape().radius = 0.2f;
        system->ColorOverLifetime().enabled = true;
        system->ColorOverLifetime().color.SetKeys(
            {{Engine::Color(1, 0.8f, 0.2f, 1), 0.0f}, {Engine::Color::Red(), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
        system->SizeOverLifetime().enabled = true;
        system->SizeOverLifetime().size = Engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.2f);
        if (drawn) object->AddComponent<Engine::ParticleSystemRenderer>();
    }
}

void MakeMeshes() {
    const Engine::Color c = Engine::Color::Red();
    auto quad = Engine::Mesh::Create({{-0.2f, -0.2f, 0}, {-0.2f, 0.2f, 0}, {0.2f, 0.2f, 0}, {0.2f, -0.2f, 0}},
                                     {0, 1, 2, 0, 2, 3}, {c, c, c, c});
    for (int i = 0; i < Systems; ++i) {
        Engine::GameObject* object = Engine::GameObject::Create("Quad");
        object->GetTransform()->SetPosition({-8.0f + 0.85f * static_cast<float>(i), 0.0f, 0.0f});
        object->AddComponent<Engine::MeshFilter>()->SetSharedMesh(quad);
        object->AddComponent<Engine::MeshRenderer>();
    }
}

enum class Scene { ParticlesDrawn, ParticlesSimulated, Meshes };

void Measure(benchmark::State& state, Scene scene) {
    Engine::Log::SetConsoleEnabled(false);
    Engine::HeadlessHost host;
    host.SetScreen(Width, Height);
    host.Boot([scene] {
        if (scene != Scene::ParticlesSimulated) MakeCamera();
        if (scene == Scene::Meshes)
            MakeMeshes();
        else
            MakeSystems(scene == Scene::ParticlesDrawn);
    });
    // 6 s: every system holds its 200 particles, every buffer has its size, and the one-off work that the
    // linked app schedules for 5 s after start-up is over.
    host.Step(360);
    SDL_Renderer* renderer = Engine::RenderSubsystem::Current().Device()->Renderer();
    // Counted inside each frame, so what the benchmark library allocates between iterations stays out.
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = BenchSupport::Allocations();
        host.Step(1);
        SDL_RenderFlush(renderer);
        allocations += BenchSupport::Allocations() - before;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
    int live = 0;
    for (const Engine::ParticleSystem* system : Engine::Object::FindObjectsOfType<Engine::ParticleSystem>())
        live += system->ParticleCount();
    state.counters["particles"] = live;
    state.counters["triangles"] = Engine::RenderSubsystem::Current().LastStats().trianglesSubmitted;
}

void BM_ParticlesSteppedAndDrawn(benchmark::State& state) {
    Measure(state, Scene::ParticlesDrawn);
}
void BM_ParticlesSteppedOnly(benchmark::State& state) {
    Measure(state, Scene::ParticlesSimulated);
}
void BM_TwentyMeshesDrawn(benchmark::State& state) {
    Measure(state, Scene::Meshes);
}

BENCHMARK(BM_ParticlesSteppedAndDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParticlesSteppedOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwentyMeshesDrawn)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
