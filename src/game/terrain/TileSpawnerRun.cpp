/*
 * Helps a generation routine to pause and go on. A run restarts the budget, works until it is
 * spent, yields, and then checks with Exists that its objects survived before it touches them
 * again. Whether it may yield at all is settled once, in the constructor.
 */
#include "src/game/terrain/TileSpawnerRun.h"

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/WallStopwatch.h"

namespace Aerivo::Terrain {

Engine::GameObject* TileSpawnerRun::CreateContainer(Engine::Behaviour& spawner) {
    Engine::GameObject* container = Engine::GameObject::Create("Spawned Objects");
    Engine::Transform* transform = container->GetTransform();
    transform->SetParent(spawner.GetTransform(), false);
    transform->SetLocalPosition(Engine::Vector3::Zero());
    transform->SetLocalRotation(Engine::Quaternion::Identity());
    return container;
}

void TileSpawnerRun::DestroyContainer(Engine::Ref<Engine::GameObject>& container) {
    if (Engine::GameObject* object = container.Get()) {
        if (Engine::Application::IsPlaying())
            Engine::Object::Destroy(object);
        else
            Engine::Object::DestroyImmediate(object);
    }
    // Cleared even when the object was already gone, so no stale reference stays behind.
    container = nullptr;
}

bool TileSpawnerRun::Exists(const Engine::Object* object) {
    if (!object || object->IsDestroyPending()) return false;
    // A tile destroyed this frame is only marked at its root: what lies below it is as good as gone.
    const Engine::Transform* transform = nullptr;
    if (const auto* gameObject = dynamic_cast<const Engine::GameObject*>(object))
        transform = gameObject->GetTransform();
    else if (const auto* component = dynamic_cast<const Engine::Component*>(object))
        transform = component->GetTransform();
    // Starts at the object's own transform and climbs to the root. An object that is neither a
    // game object nor a component has no transform here and is judged by its own flag alone.
    for (; transform; transform = transform->Parent())
        if (transform->GetGameObject()->IsDestroyPending()) return false;
    return true;
}

TileSpawnerRun::TileSpawnerRun(bool async) : m_Async(async && Engine::Application::IsPlaying()) {}

void TileSpawnerRun::RestartBudget() {
    m_BudgetStart = Engine::WallStopwatch::Now();
}

// The start is 0 until RestartBudget has run, so a run calls that first.
bool TileSpawnerRun::BudgetSpent() const {
    return Engine::WallStopwatch::Now() - m_BudgetStart > FrameBudgetSeconds;
}

} // namespace Aerivo::Terrain
