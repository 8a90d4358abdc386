// The world streaming its tiles under a camera flying at 30 units per second through floating-origin shifts
// (wrap width 100), with the shipped tile sets: time and heap allocations per frame, the most tiles removed at
// one end in one frame, how many frames shifted and the first of them. The argument is the view's width in
// units (a wider view keeps more tiles built).

#include "src/game/flying/CameraController.h"
#include "src/game/flying/FlyingSceneController.h"
#include "src/game/flying/IShiftable.h"
#include "src/game/terrain/StandardTileSet.h"
#include "src/game/terrain/WorldController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetDatabase.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/Camera.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "support/AllocationCounter.h"

namespace {

using namespace Aerivo::Terrain;

// Flies the camera right at a steady speed and follows the world's shift.
class Flyer : public Engine::Behaviour, public Aerivo::Flying::IShiftable {
public:
    int shifts = 0;
    void PreShift() override {}
    void PostShift() override {}
    void Shift(Engine::Vector2 delta) override {
        ++shifts;
        Engine::Transform* transform = GetTransform();
        transform->SetPosition(transform->Position() + Engine::Vector3(delta.x, delta.y, 0));
    }

protected:
    void Update() override {
        Engine::Transform* transform = GetTransform();
        transform->SetPosition(transform->Position() + Engine::Vector3(30 * Engine::Time::DeltaTime(), 0, 0));
    }
};

void BM_WorldStreaming(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    Engine::HeadlessHost host;
    Engine::GameObject* root = Engine::GameObject::Create("Flying");
    root->AddComponent<Aerivo::Flying::FlyingSceneController>();
    Engine::GameObject* cameraObject = Engine::GameObject::Create("Camera");
    cameraObject->GetTransform()->SetParent(root->GetTransform());
    cameraObject->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5);
    camera->SetAspect(static_cast<float>(state.range(0)) / 10.0f);
    camera->SetEnabled(false); // the view is only measured, never drawn
    cameraObject->AddComponent<Aerivo::Flying::CameraController>();
    auto* flyer = cameraObject->AddComponent<Flyer>();
    Engine::GameObject* worldObject = Engine::GameObject::Create("World");
    worldObject->GetTransform()->SetParent(root->GetTransform());
    auto* world = worldObject->AddComponent<WorldController>();
    world->SetWorldWrapWidth(100);
    for (const char* name : {"Hills", "Mountain", "Hills", "City", "Beach", "Ocean", "City", "Hills"}) {
        auto set = Engine::AssetDatabase::LoadAssetAtPath<StandardTileSet>(
            std::string("Assets/Aerivo/_Resources_/Tiles/Sets/") + name + "Tiles.settings");
        world->Outline().push_back({set, true});
    }
    world->SetOutlineStartIndex(0);
    host.Step(10);

    int frame = 0, shiftFrames = 0, firstShift = -1, mostRemoved = 0;
    size_t mostTiles = 0;
    const uint64_t before = BenchSupport::Allocations();
    for (auto _ : state) {
        const int left = world->LeftCurrentWorldOutlineIndex();
        const int shiftsBefore = flyer->shifts;
        host.Step(1);
        ++frame;
        // Flying right, the left end only loses tiles: count how far its slot moved on, around the ring.
        const int removed = (world->LeftCurrentWorldOutlineIndex() - left + 8) % 8;
        mostRemoved = std::max(mostRemoved, removed);
        mostTiles = std::max(mostTiles, world->ActiveTiles().size());
        if (flyer->shifts != shiftsBefore) {
            ++shiftFrames;
            if (firstShift < 0) firstShift = frame;
        }
    }
    const uint64_t allocations = BenchSupport::Allocations() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["tiles"] = static_cast<double>(mostTiles);
    state.counters["removed_per_end_max"] = mostRemoved;
    state.counters["shift_frames"] = shiftFrames;
    state.counters["first_shift_frame"] = firstShift;
}
BENCHMARK(BM_WorldStreaming)->Arg(20)->Arg(80)->Arg(320)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
