#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

#include <vector>

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine
namespace Aerivo::Flying {
class TravelSpawnConfig;
class TravelSpawnController;
} // namespace Aerivo::Flying

namespace Aerivo::Interactive {

class InteractiveObject;
class SpawnTravelObjectDestroyLogic;

// When its object is travel-spawned, puts a copy at each marker: the templates of the cycle in turn, or without
// any a copy of its own object. Each copy is registered with the travel spawner on its own; the travel-spawn
// lifecycle makes them one group with the spawner's object.
class InteractiveObjectGroupSpawner : public Engine::Behaviour {
public:
    // The lifecycle components of the copies, in creation order. A copy whose root has no lifecycle component is
    // logged and destroyed.
    std::vector<SpawnTravelObjectDestroyLogic*> OnTravelSpawned(Flying::TravelSpawnController* controller,
                                                                Flying::TravelSpawnConfig* config);

    const std::vector<Engine::Asset<Engine::GameObject>>& PrefabCycle() const { return m_PrefabCycle; }
    void SetPrefabCycle(std::vector<Engine::Asset<Engine::GameObject>> cycle) { m_PrefabCycle = std::move(cycle); }
    // The authored points; whenever empty at a use, those of the markers on this object and its active descendants,
    // in hierarchy order.
    const std::vector<Engine::Ref<Engine::Transform>>& SpawnPositions();
    void SetSpawnPositions(std::vector<Engine::Ref<Engine::Transform>> positions) {
        m_SpawnPositions = std::move(positions);
    }
    int CurrentPrefabCycleIndex() const { return m_CurrentPrefabCycleIndex; }
    void SetCurrentPrefabCycleIndex(int index) { m_CurrentPrefabCycleIndex = index; }
    Interactive::InteractiveObject* InteractiveObject();
    Engine::Transform* Transform();

private:
    ENGINE_TYPE_ACCESS(InteractiveObjectGroupSpawner);

    // The next template of the cycle, or this object itself without a cycle.
    const Engine::GameObject* NextOriginal();

    std::vector<Engine::Asset<Engine::GameObject>> m_PrefabCycle;
    std::vector<Engine::Ref<Engine::Transform>> m_SpawnPositions;
    Engine::Ref<Interactive::InteractiveObject> m_InteractiveObject;
    Engine::Ref<Engine::Transform> m_Transform;
    int m_CurrentPrefabCycleIndex = 0;
};

} // namespace Aerivo::Interactive
