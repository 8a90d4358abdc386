// One step of the playset's motion model for 1,000 moveables in three-level trees (100 roots, each with 3 children
// of 2 grandchildren), every moveable heard by a move and an acceleration listener: each gets a velocity change
// and one ApplyVelocity, so every move is told down its subtree. Time per step and heap allocations per step in
// steady state; the variant with a rotation spring on each grandchild adds the spring's step.

#include "src/playset/core/Moveable.h"
#include "src/playset/core/Rotatable.h"
#include "src/playset/core/RotationSpring.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/host/HeadlessHost.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "support/AllocationCounter.h"

namespace {

using Engine::GameObject;
using Engine::Vector2;
using PelkPlayset::Core::Moveable;
using PelkPlayset::Core::Rotatable;
using PelkPlayset::Core::RotationSpring;

constexpr int Roots = 100;
constexpr int Children = 3;
constexpr int Grandchildren = 2;

struct Scene {
    std::vector<Moveable*> moveables; // parents before their children
    std::vector<RotationSpring*> springs;
    double heard = 0.0;

    Moveable* Add(const char* name, Moveable* parent, bool withSpring) {
        GameObject* object = GameObject::Create(name);
        if (parent) object->GetTransform()->SetParent(parent->Transform(), false);
        Moveable* moveable = object->AddComponent<Moveable>();
        moveable->OnDidMove().Add([this](Moveable*, Vector2 delta) { heard += delta.x; });
        moveable->OnDidAccelerate().Add([this](Moveable*, Vector2 delta) { heard += delta.y; });
        moveables.push_back(moveable);
        if (withSpring) {
            Rotatable* rotatable = object->AddComponent<Rotatable>();
            rotatable->SetLocalEndPoint({0.0f, 1.0f});
            rotatable->SetMass(1.0f);
            rotatable->SetDegrees(30.0f);
            RotationSpring* spring = object->AddComponent<RotationSpring>();
            spring->SetStiffness(0.1f);
            spring->SetDamping(0.05f);
            springs.push_back(spring);
        }
        return moveable;
    }

    void Step(int step) {
        const float wobble = std::sin(static_cast<float>(step) * 0.1f) * 0.01f;
        for (Moveable* moveable : moveables) {
            moveable->SetLocalVelocity({wobble, -wobble});
            moveable->ApplyVelocity();
        }
        for (RotationSpring* spring : springs)
            spring->ApplySpring();
    }
};

// Argument: whether each grandchild carries a rotation spring.
void BM_PlaysetMotionStep(benchmark::State& state) {
    const bool withSprings = state.range(0) != 0;
    Engine::Log::SetConsoleEnabled(false);
    Engine::HeadlessHost host;
    Scene scene;
    for (int r = 0; r < Roots; ++r) {
        Moveable* root = scene.Add("root", nullptr, false);
        for (int c = 0; c < Children; ++c) {
            Moveable* child = scene.Add("child", root, false);
            for (int g = 0; g < Grandchildren; ++g)
                scene.Add("grandchild", child, withSprings);
        }
    }
    int step = 0;
    for (; step < 10; ++step) // every list has reached its size
        scene.Step(step);

    const uint64_t before = BenchSupport::Allocations();
    for (auto _ : state)
        scene.Step(++step);
    const uint64_t allocations = BenchSupport::Allocations() - before;
    benchmark::DoNotOptimize(scene.heard);
    state.counters["moveables"] = static_cast<double>(scene.moveables.size());
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PlaysetMotionStep)->ArgName("springs")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
