#pragma once

#include "engine/core/Ref.h"

namespace Engine {
class Behaviour;
class GameObject;
class Object;
} // namespace Engine

namespace Aerivo::Terrain {

// What the two tile spawners' generation routines share: the container they fill, the check that what a run
// works on still exists after a wait, and the real-time budget of an asynchronous run.
class TileSpawnerRun {
public:
    // Real time a run may use before it yields to the next frame.
    static constexpr double FrameBudgetSeconds = 0.05;

    // A new object "Spawned Objects", child of the spawner at its local origin without rotation.
    static Engine::GameObject* CreateContainer(Engine::Behaviour& spawner);
    // Destroys the container (deferred while playing, at once otherwise) and clears the reference.
    static void DestroyContainer(Engine::Ref<Engine::GameObject>& container);
    // The object exists and neither it nor anything above it is about to be destroyed.
    static bool Exists(const Engine::Object* object);

    explicit TileSpawnerRun(bool async);
    // Asynchronous runs only spread over frames while playing.
    bool IsAsync() const { return m_Async; }
    // Starts the budget again (after a load or a yield).
    void RestartBudget();
    // Whether more than the budget has passed since it started.
    bool BudgetSpent() const;

private:
    bool m_Async;
    double m_BudgetStart = 0.0;
};

} // namespace Aerivo::Terrain
