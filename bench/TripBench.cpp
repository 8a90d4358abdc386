// The game as the child gets it, on a 1136 x 640 screen with the shipped content.
// - BM_BusiestStretch: the flying scene with the plane in flight through a dense stretch: interactive objects of
//   every shipped kind laid along its way until at least 30 are alive, the plane's trails and particle emitters
//   streaming from it. Per frame: logic + physics time (the frame without its render part), render time (the cameras'
//   passes, the renderer's flush and the immediate-mode GUI), each as p50 and p99 over the run, and the heap
//   allocations per frame. The goal: logic + physics under 1.5 ms p99.
// - BM_StartToTitle: from a fresh engine to the title scene shown, as the executable boots (the intro played to its
//   end); real time, and the frames it took.

#include "src/game/StoryManager.h"
#include "src/game/flying/FlyingSceneController.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/flying/trails/FlightTrailRenderer.h"
#include "src/game/interactive/InteractiveObject.h"
#include "src/game/particles/Emitter.h"
#include "src/navigation/SceneNavigator.h"

#include "engine/core/EngineSubsystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/AssetStore.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/ParticleSystem.h"

#include "../tests/support/HeldBundle.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/AllocationCounter.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t index =
        std::min(values.size() - 1, static_cast<size_t>(fraction * static_cast<double>(values.size())));
    return values[index];
}

// The shipped interactive objects, one of each kind.
const char* const Kinds[] = {
    "AppleTree", "Ball",         "BellCloud",       "BirdBlue", "BirdYellow", "Cake",          "Coin",
    "Crumbs",    "Flock",        "Meteor",          "Nest",     "Rock",       "SingingFlower", "SparkleRing",
    "Star",      "WaterBalloon", "ParachutingGnome"};

// Calls back at its place among the subsystems' render calls.
class Mark : public Engine::EngineSubsystem {
public:
    Mark(int order, std::function<void()> call) : m_Order(order), m_Call(std::move(call)) {}
    int Order() const override { return m_Order; }
    void OnRender() override { m_Call(); }

private:
    int m_Order;
    std::function<void()> m_Call;
};

int InteractiveAlive() {
    return static_cast<int>(Engine::Object::FindObjectsOfType<Aerivo::Interactive::InteractiveObject>().size());
}

void BM_BusiestStretch(benchmark::State& state) {
    Engine::HeadlessHost host;
    host.SetScreen(1136, 640, 160.0f);
    Engine::AssetDatabase::SetRoot(Engine::AssetStore::DefaultRoot());
    const auto bundle = Support::HoldBundle("aerivo", [&host] { host.Step(1); });
    if (!bundle) return state.SkipWithError("the content's bundle did not load");
    Aerivo::StoryManager::Instance()->SetPlane(Aerivo::PlaneType::TinyJet);
    Engine::SceneManager::LoadScene("Aerivo/Scenes/Flying");
    Aerivo::Flying::PlaneController* plane = nullptr;
    for (int frame = 0; frame < 600 && !(plane = Aerivo::Flying::PlaneController::Current()); ++frame)
        host.Step(1);
    Aerivo::Flying::FlyingSceneController* scene = Aerivo::Flying::FlyingSceneController::Current();
    if (!plane || !scene) return state.SkipWithError("no plane in the flying scene");
    // Off the ground: the take-off when the scene allows it, else straight into flight.
    for (int frame = 0; frame < 600 && scene->State() != Aerivo::Flying::FlyingSceneState::Flying; ++frame) {
        if (plane->CanTakeOff()) plane->TakeOff();
        host.Step(1);
    }
    if (scene->State() != Aerivo::Flying::FlyingSceneState::Flying)
        scene->SetState(Aerivo::Flying::FlyingSceneState::Flying);
    host.Step(120);

    // The dense stretch: the shipped kinds by turns, along the next screens of the plane's way.
    std::vector<Engine::Asset<Engine::GameObject>> kinds;
    for (const char* kind : Kinds)
        if (auto prefab = Engine::AssetDatabase::LoadAssetAtPath<Engine::GameObject>(
                std::string("Assets/Aerivo/_Resources_/Interactive/") + kind + ".template"))
            kinds.push_back(prefab);
    if (kinds.empty()) return state.SkipWithError("no interactive templates");
    auto layStretch = [&] {
        const Engine::Vector3 at = plane->Transform()->Position();
        const float ahead = plane->Transform()->Right().x < 0 ? -1.0f : 1.0f;
        for (int i = 0; InteractiveAlive() < 30 && i < 120; ++i) {
            const Engine::Vector3 position(at.x + ahead * (4.0f + 2.5f * static_cast<float>(i)),
                                           at.y + static_cast<float>(i % 5 - 2) * 2.0f, 0.0f);
            Engine::Object::Instantiate(kinds[static_cast<size_t>(i) % kinds.size()].get(), position,
                                        Engine::Quaternion::Identity());
        }
    };
    layStretch();
    // Particles streaming from the plane as it flies.
    for (const char* effect : {"StarBurst", "WaterDrops"})
        if (auto prefab = Engine::AssetDatabase::LoadAssetAtPath<Engine::GameObject>(
                std::string("Assets/Aerivo/_Resources_/Effects/") + effect + ".template"))
            for (int i = 0; i < 2; ++i)
                Engine::Object::Instantiate(prefab.get(), plane->Transform(), false);
    host.Step(2);

    // The render part of a frame: from just before the cameras draw to after the immediate-mode GUI.
    Clock::time_point renderStart;
    Clock::duration renderTime{};
    host.GetRuntime().AddSubsystem(
        std::make_unique<Mark>(Engine::SubsystemOrder::Render - 5, [&] { renderStart = Clock::now(); }));
    host.GetRuntime().AddSubsystem(
        std::make_unique<Mark>(Engine::SubsystemOrder::GUI + 50, [&] { renderTime = Clock::now() - renderStart; }));

    std::vector<double> logic;
    std::vector<double> render;
    int alive = 0;
    uint64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        // Keep the stretch dense as the plane moves on and the travel spawner clears what it passed.
        state.PauseTiming();
        if (frames % 120 == 0) layStretch();
        alive = std::max(alive, InteractiveAlive());
        state.ResumeTiming();
        renderTime = {};
        const uint64_t before = BenchSupport::Allocations();
        const Clock::time_point start = Clock::now();
        host.Step(1);
        const Clock::duration frame = Clock::now() - start;
        allocations += BenchSupport::Allocations() - before;
        render.push_back(Milliseconds(renderTime));
        logic.push_back(Milliseconds(frame - renderTime));
        ++frames;
    }
    state.counters["logic_physics_p50_ms"] = Percentile(logic, 0.50);
    state.counters["logic_physics_p99_ms"] = Percentile(logic, 0.99);
    state.counters["render_p50_ms"] = Percentile(render, 0.50);
    state.counters["render_p99_ms"] = Percentile(render, 0.99);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(1, frames));
    state.counters["interactive_alive_min30"] = alive;
    state.counters["trails"] =
        static_cast<double>(Engine::Object::FindObjectsOfType<Aerivo::Flying::Trails::FlightTrailRenderer>().size());
    state.counters["particle_systems"] =
        static_cast<double>(Engine::Object::FindObjectsOfType<Engine::ParticleSystem>().size() +
                            Engine::Object::FindObjectsOfType<Aerivo::Particles::Emitter>().size());
    state.counters["flying"] = scene->State() == Aerivo::Flying::FlyingSceneState::Flying ? 1 : 0;
}
BENCHMARK(BM_BusiestStretch)->Iterations(1200)->Unit(benchmark::kMillisecond);

bool TitleShown() {
    PelkNavigation::SceneNavigator* navigator = PelkNavigation::SceneNavigator::Instance();
    if (!navigator || !navigator->IsReady()) return false;
    try {
        return navigator->CurrentScene().AssetPath().find("Title") != std::string::npos;
    } catch (...) {
        return false;
    }
}

void BM_StartToTitle(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        Engine::HeadlessHost host;
        host.SetScreen(1136, 640, 160.0f);
        host.Boot([] { Engine::SceneManager::LoadScene("Project/Scenes/Boot", Engine::LoadSceneMode::Single); });
        for (frames = 0; frames < 1200 && !TitleShown(); ++frames)
            host.Step(1);
        if (!TitleShown()) return state.SkipWithError("the title never showed");
        state.PauseTiming();
        host.Shutdown();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_StartToTitle)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
