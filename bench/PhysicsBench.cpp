// 500 bodies falling into a bin through 100 triggers, 600 fixed steps: the engine's physics (through whole
// frames: sync, step, write-back, trigger pass, contact delivery) against the physics library stepping the
// same bodies on its own, by turns in one run. Both worlds are built the same way (the same walls, sensors and
// bodies in the same order; the engine's objects are configured before they wake, so each shape is made once).
// Counters: raw_ms and engine_ms per 600 steps, their ratio, and placement_difference, the largest distance
// between a body's final place in the two worlds (0 when they compute the same).

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/host/HeadlessHost.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int Bodies = 500;
constexpr int Triggers = 100;
constexpr int StepsPerRun = 600;
constexpr float Step = 0.02f;

struct Placement {
    float x, y;
    bool circle;
};

Placement BodyAt(int i) {
    return {-7.2f + static_cast<float>(i % 25) * 0.6f, 1.0f + static_cast<float>(i / 25) * 0.6f, i % 2 == 0};
}
b2Vec2 TriggerAt(int i) {
    return {-7.0f + static_cast<float>(i % 10) * 1.5f, 2.0f + static_cast<float>(i / 10) * 1.2f};
}
struct Wall {
    float x, y, w, h;
};
constexpr Wall Walls[] = {{0.0f, -0.5f, 20.0f, 1.0f}, {-8.5f, 10.0f, 1.0f, 20.0f}, {8.5f, 10.0f, 1.0f, 20.0f}};

// Final positions of the falling bodies, in creation order.
using Placements = std::vector<b2Vec2>;

// A box as the engine's colliders make one: from its four corners, which the library orders itself (a box made
// with SetAsBox numbers its corners differently, and contacts follow the numbering).
b2PolygonShape Box(float halfWidth, float halfHeight) {
    const b2Vec2 corners[] = {
        {-halfWidth, -halfHeight}, {halfWidth, -halfHeight}, {halfWidth, halfHeight}, {-halfWidth, halfHeight}};
    b2PolygonShape box;
    box.Set(corners, 4);
    return box;
}

double RunRaw(Placements* placements) {
    b2World world(b2Vec2(0.0f, -9.81f));
    for (const Wall& w : Walls) {
        b2BodyDef def;
        def.position.Set(w.x, w.y);
        const b2PolygonShape box = Box(w.w * 0.5f, w.h * 0.5f);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.friction = 0.4f; // the engine's default friction
        world.CreateBody(&def)->CreateFixture(&fixture);
    }
    for (int i = 0; i < Triggers; ++i) {
        b2BodyDef def;
        def.position = TriggerAt(i);
        const b2PolygonShape box = Box(0.5f, 0.5f);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.friction = 0.4f;
        fixture.isSensor = true;
        world.CreateBody(&def)->CreateFixture(&fixture);
    }
    for (int i = 0; i < Bodies; ++i) {
        const Placement p = BodyAt(i);
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(p.x, p.y);
        def.angularDamping = 0.05f;
        b2Body* body = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 0.25f;
        const b2PolygonShape box = Box(0.25f, 0.25f);
        b2FixtureDef fixture;
        fixture.shape = p.circle ? static_cast<b2Shape*>(&circle) : &box;
        fixture.density = 1.0f;
        fixture.friction = 0.4f;
        body->CreateFixture(&fixture);
        b2MassData mass; // a mass of 1, as the engine's bodies have, scaled the way the engine scales it
        body->GetMassData(&mass);
        mass.I = mass.I * (1.0f / mass.mass);
        mass.mass = 1.0f;
        body->SetMassData(&mass);
    }
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < StepsPerRun; ++i)
        world.Step(Step, 8, 3);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    placements->clear();
    for (const b2Body* body = world.GetBodyList(); body; body = body->GetNext())
        if (body->GetType() == b2_dynamicBody) placements->push_back(body->GetPosition());
    std::reverse(placements->begin(), placements->end()); // the library lists the newest body first
    return ms;
}

class Counter : public Engine::Behaviour {
public:
    int m_Events = 0;

protected:
    void OnTriggerEnter2D(Engine::Collider2D*) override { ++m_Events; }
    void OnTriggerStay2D(Engine::Collider2D*) override { ++m_Events; }
    void OnTriggerExit2D(Engine::Collider2D*) override { ++m_Events; }
};

double RunEngine(bool callbacks, int* events, Placements* placements) {
    Engine::HeadlessHost host(Step);
    Engine::Physics2D::SetGravity(Engine::Vector2(0.0f, -9.81f));
    // Configured while inactive, so each collider wakes with its final shape.
    auto create = [](const char* name, float x, float y) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->SetActive(false);
        object->GetTransform()->SetPosition(Engine::Vector3(x, y, 0.0f));
        return object;
    };
    for (const Wall& w : Walls) {
        Engine::GameObject* wall = create("wall", w.x, w.y);
        wall->AddComponent<Engine::BoxCollider2D>()->SetSize(Engine::Vector2(w.w, w.h));
        wall->SetActive(true);
    }
    std::vector<Counter*> counters;
    for (int i = 0; i < Triggers; ++i) {
        Engine::GameObject* trigger = create("trigger", TriggerAt(i).x, TriggerAt(i).y);
        trigger->AddComponent<Engine::BoxCollider2D>()->SetIsTrigger(true);
        if (callbacks) counters.push_back(trigger->AddComponent<Counter>());
        trigger->SetActive(true);
    }
    std::vector<Engine::Transform*> bodies;
    for (int i = 0; i < Bodies; ++i) {
        const Placement p = BodyAt(i);
        Engine::GameObject* object = create("body", p.x, p.y);
        object->AddComponent<Engine::Rigidbody2D>();
        if (p.circle)
            object->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.25f);
        else
            object->AddComponent<Engine::BoxCollider2D>()->SetSize(Engine::Vector2(0.5f, 0.5f));
        object->SetActive(true);
        bodies.push_back(object->GetTransform());
    }
    const auto start = std::chrono::steady_clock::now();
    host.Step(StepsPerRun);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    for (const Counter* counter : counters)
        *events += counter->m_Events;
    placements->clear();
    for (const Engine::Transform* body : bodies)
        placements->push_back({body->Position().x, body->Position().y});
    return ms;
}

void Compare(benchmark::State& state, bool callbacks) {
    Engine::Log::SetConsoleEnabled(false);
    double raw = 0.0, engine = 0.0, difference = 0.0;
    int events = 0;
    Placements rawPlaces, enginePlaces;
    for (auto _ : state) {
        const double r = RunRaw(&rawPlaces);
        const double e = RunEngine(callbacks, &events, &enginePlaces);
        for (size_t i = 0; i < std::min(rawPlaces.size(), enginePlaces.size()); ++i)
            difference = std::max(difference, static_cast<double>((rawPlaces[i] - enginePlaces[i]).Length()));
        if (rawPlaces.size() != enginePlaces.size()) difference = INFINITY;
        raw += r;
        engine += e;
        state.SetIterationTime(e / 1000.0);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["raw_ms"] = raw / runs;
    state.counters["engine_ms"] = engine / runs;
    state.counters["ratio"] = engine / raw;
    state.counters["trigger_events"] = static_cast<double>(events) / runs;
    state.counters["placement_difference"] = difference;
}

void BM_PhysicsAgainstRawSteps(benchmark::State& state) {
    Compare(state, false);
}
void BM_PhysicsAgainstRawStepsWithTriggerCallbacks(benchmark::State& state) {
    Compare(state, true);
}
BENCHMARK(BM_PhysicsAgainstRawSteps)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PhysicsAgainstRawStepsWithTriggerCallbacks)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
