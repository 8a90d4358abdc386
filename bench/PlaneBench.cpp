// The plane's frame in flight with a finger held (the game's small jet): rotation toward the finger, thrust, bonus
// speed, position, acceleration history and bounds, as time per frame and heap allocations per frame in steady state.

#include "src/game/flying/CameraController.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/flying/buffs/BuffController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/AssetStore.h"
#include "engine/host/HeadlessHost.h"
#include "engine/input/Screen.h"
#include "engine/input/TouchScript.h"
#include "engine/render/Camera.h"

#include <benchmark/benchmark.h>

#include <cstdint>

#include "support/AllocationCounter.h"

namespace {

using namespace Aerivo::Flying;

void BM_PlaneFlyingFrame(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    Engine::HeadlessHost host;
    Engine::Screen::SetResolution(200, 100);
    Engine::GameObject* cameraObject = Engine::GameObject::Create("Camera");
    cameraObject->GetTransform()->SetPosition({0, 20, -10});
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(1000); // the finger stays on screen wherever the plane goes
    cameraObject->AddComponent<CameraController>();
    // The game's own model, under a spawner as the plane spawner places it.
    Engine::AssetDatabase::SetRoot(Engine::AssetStore::DefaultRoot());
    const Engine::Asset<Engine::GameObject> prefab =
        Engine::AssetDatabase::LoadAssetAtPath<Engine::GameObject>("Assets/Aerivo/_Resources_/Planes/TinyJet.template");
    if (!prefab) {
        state.SkipWithError("no plane template");
        return;
    }
    Engine::GameObject* spawner = Engine::GameObject::Create("Spawner");
    Engine::GameObject* object = Engine::Object::Instantiate(prefab.get(), spawner->GetTransform());
    auto* plane = object->GetComponent<PlaneController>();
    Buffs::BuffController::Instance();
    host.Step(1);
    object->GetTransform()->SetPosition({0, 20, 0});
    plane->SetFlightCeiling(plane->MaxAltitude());
    plane->SetState(PlaneControllerState::Flying);
    // A finger held up and ahead for the whole run.
    host.SetTouchScript(Engine::TouchScript::Parse("{\"frame\": " + std::to_string(Engine::Time::FrameCount() + 1) +
                                                   ", \"finger\": 1, \"phase\": \"began\", \"x\": 150, \"y\": 80}\n"));
    host.Step(40);

    const uint64_t before = BenchSupport::Allocations();
    for (auto _ : state)
        host.Step(1);
    const uint64_t allocations = BenchSupport::Allocations() - before;
    benchmark::DoNotOptimize(plane->Position());
    if (!plane->IsTouched()) state.SkipWithError("the finger was not held");
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PlaneFlyingFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
