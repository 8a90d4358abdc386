// The sky's small flyers step every frame: the jetpack gnome and the parachuting gnome each cast the plane's next
// second of flight into a hit buffer of their own, and a flock's head bird steps its whole tree of six. Reported:
// time and heap allocations per step, with the plane on course through the flyer, so that the path test finds it
// and the flyer reacts; and, as the baseline of the gnomes' steps, the engine's line cast into a buffer alone (what
// it allocates the gnomes' steps show too; their own code allocates nothing).

#include "src/game/flying/PlaneController.h"
#include "src/game/interactive/Flocker.h"
#include "src/game/interactive/JetpackGnome.h"
#include "src/game/interactive/ParachutingGnome.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/host/HeadlessHost.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Physics2D.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "support/AllocationCounter.h"

namespace {

using Engine::Vector2;

// The plane parked on course toward the origin, flying right at 12 units per second.
class ParkedPlane : public Aerivo::Flying::PlaneController {
protected:
    void Start() override {}
    void Update() override {}
};

template <class T> class Stepped : public T {
public:
    void StepOnce() { this->Update(); }
};

void Report(benchmark::State& state, uint64_t before, int64_t steps) {
    state.counters["allocs_per_step"] =
        static_cast<double>(BenchSupport::Allocations() - before) / static_cast<double>(std::max<int64_t>(steps, 1));
}

template <class Gnome> void RunGnome(benchmark::State& state) {
    Engine::HeadlessHost host;
    auto* plane = Engine::GameObject::Create("Plane")->AddComponent<ParkedPlane>();
    plane->Transform()->SetPosition({-6, 10, 0});
    plane->SetActualVelocity({12, 0});
    Engine::GameObject* object = Engine::GameObject::Create("Gnome");
    object->GetTransform()->SetPosition({0, 10, 0});
    object->AddComponent<Engine::BoxCollider2D>();
    auto* gnome = object->AddComponent<Stepped<Gnome>>();
    host.Step(2);
    const uint64_t before = BenchSupport::Allocations();
    int64_t steps = 0;
    for (auto _ : state) {
        gnome->SetPosition({0, 10}); // kept on the plane's course and in the sky
        gnome->StepOnce();
        ++steps;
    }
    Report(state, before, steps);
}

void BM_JetpackGnomeStep(benchmark::State& state) {
    RunGnome<Aerivo::Interactive::JetpackGnome>(state);
}

void BM_ParachutingGnomeStep(benchmark::State& state) {
    RunGnome<Aerivo::Interactive::ParachutingGnome>(state);
}

void BM_FlockTreeStep(benchmark::State& state) {
    using Aerivo::Interactive::Flocker;
    Engine::HeadlessHost host;
    Engine::Transform* target = Engine::GameObject::Create("Head Follow")->GetTransform();
    target->SetPosition({0, 10, 0});
    std::vector<Flocker*> birds;
    for (int i = 0; i < 6; ++i) {
        Engine::GameObject* bird = Engine::GameObject::Create("Bird");
        bird->GetTransform()->SetPosition({-static_cast<float>(i), 10, 0});
        birds.push_back(bird->AddComponent<Flocker>());
    }
    host.Step(1);
    birds[0]->SetHeadFollowing(target);
    // Rows of 1, 2 and 3.
    birds[0]->AddFollower(birds[1]);
    birds[0]->AddFollower(birds[2]);
    birds[1]->AddFollower(birds[3]);
    birds[2]->AddFollower(birds[4]);
    birds[2]->AddFollower(birds[5]);
    host.Step(1);
    const uint64_t before = BenchSupport::Allocations();
    int64_t steps = 0;
    float t = 0;
    for (auto _ : state) {
        t += 0.01f;
        target->SetPosition({3 * std::sin(t), 10 + 3 * std::cos(t), 0});
        birds[0]->ManualUpdate(0, 0);
        ++steps;
    }
    Report(state, before, steps);
}

// The path test's cast alone: a line through one body into a buffer of five.
void BM_Linecast(benchmark::State& state) {
    Engine::HeadlessHost host;
    Engine::GameObject* object = Engine::GameObject::Create("Gnome");
    object->GetTransform()->SetPosition({0, 10, 0});
    object->AddComponent<Engine::BoxCollider2D>();
    host.Step(2);
    std::array<Engine::RaycastHit2D, 5> hits{};
    const uint64_t before = BenchSupport::Allocations();
    int64_t steps = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            Engine::Physics2D::LinecastNonAlloc({-6, 10}, {6, 10}, hits, Engine::Physics2D::AllLayers, 0, 0));
        ++steps;
    }
    Report(state, before, steps);
}
} // namespace

BENCHMARK(BM_Linecast);
BENCHMARK(BM_JetpackGnomeStep);
BENCHMARK(BM_ParachutingGnomeStep);
BENCHMARK(BM_FlockTreeStep);
BENCHMARK_MAIN();
