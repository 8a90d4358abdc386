#pragma once

#include "src/utils/RandomArrayIndex.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

#include <optional>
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

// When its object is travel-spawned, lays a row of pickups under itself along a sine wave: pickup i at
// (Separation × i, sin(Amplitude × 2π × i / SpawnAmount)) locally, each of a shuffled template and registered with
// the travel spawner on its own. Amplitude sets how many waves the row spans, not their height.
class InteractiveObjectCourse : public Engine::Behaviour {
public:
    // The lifecycle components of the pickups, in creation order. Without templates nothing is made (logged); a
    // pickup whose root has no lifecycle component is logged and destroyed.
    std::vector<SpawnTravelObjectDestroyLogic*> OnTravelSpawned(Flying::TravelSpawnController* controller,
                                                                Flying::TravelSpawnConfig* config);

    const std::vector<Engine::Asset<Engine::GameObject>>& Prefabs() const { return m_Prefabs; }
    void SetPrefabs(std::vector<Engine::Asset<Engine::GameObject>> prefabs) { m_Prefabs = std::move(prefabs); }
    int SpawnAmount() const { return m_SpawnAmount; }
    void SetSpawnAmount(int amount) { m_SpawnAmount = amount; }
    float Separation() const { return m_Separataion; }
    void SetSeparation(float separation) { m_Separataion = separation; }
    float Amplitude() const { return m_Amplitude; }
    void SetAmplitude(float amplitude) { m_Amplitude = amplitude; }
    // Made at the first use over the number of templates.
    PelkUtils::RandomArrayIndex& RandomPrefabIndex();
    Interactive::InteractiveObject* InteractiveObject();
    Engine::Transform* Transform();

private:
    ENGINE_TYPE_ACCESS(InteractiveObjectCourse);

    std::vector<Engine::Asset<Engine::GameObject>> m_Prefabs;
    int m_SpawnAmount = 15;
    // The stored name keeps its spelling: content refers to it.
    float m_Separataion = 0.5f;
    float m_Amplitude = 1.43f;
    Engine::Ref<Interactive::InteractiveObject> m_InteractiveObject;
    Engine::Ref<Engine::Transform> m_Transform;
    std::optional<PelkUtils::RandomArrayIndex> m_RandomPrefabIndex;
};

} // namespace Aerivo::Interactive
