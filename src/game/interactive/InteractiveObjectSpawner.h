#pragma once

#include "src/game/flying/ITravelSpawnable.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

#include <functional>
#include <vector>

namespace Engine {
class Transform;
}
namespace PelkCore::Resources {
class ResourceReference;
}

namespace Aerivo::Interactive {

class InteractiveObjectSpawnerPositions;

// Fills its markers with instances of one template when it starts, and stays while any instance is near the plane
// horizontally. Once spawned it leaves its tile and takes no part in the world's shifts.
class InteractiveObjectSpawner : public Engine::Behaviour, public Flying::ITravelSpawnable {
public:
    // Leaves the tile it was put under for the top of its hierarchy, world placement kept.
    void OnTravelSpawned(Flying::TravelSpawnController* controller, Flying::TravelSpawnConfig* config) override;
    // Worked out at the read: Dont while an instance is strictly nearer than DestroyDistance in x, else Do.
    std::function<bool(float)> CanBeDistanceCulled() override;

    static bool CanBeDistanceCulledCallbackDont(float distance);
    static bool CanBeDistanceCulledCallbackDo(float distance);

    Engine::Transform* Transform();
    const Engine::Asset<PelkCore::Resources::ResourceReference>& SpawnPrefabResource() const {
        return m_SpawnPrefabResource;
    }
    void SetSpawnPrefabResource(Engine::Asset<PelkCore::Resources::ResourceReference> resource) {
        m_SpawnPrefabResource = std::move(resource);
    }
    // The authored markers, else (found at the first use) those on this object and its active descendants in
    // hierarchy order.
    const std::vector<Engine::Ref<InteractiveObjectSpawnerPositions>>& SpawnPositions();
    void SetSpawnPositions(std::vector<Engine::Ref<InteractiveObjectSpawnerPositions>> positions) {
        m_SpawnPositions = std::move(positions);
    }
    const std::vector<Engine::Ref<Engine::Transform>>& SpawnedObjects() const { return m_SpawnedObjects; }
    float DestroyDistance() const { return m_DestroyDistance; }
    void SetDestroyDistance(float distance) { m_DestroyDistance = distance; }

protected:
    void Start() override;

private:
    ENGINE_TYPE_ACCESS(InteractiveObjectSpawner);

    float m_DestroyDistance = 15.0f;
    Engine::Asset<PelkCore::Resources::ResourceReference> m_SpawnPrefabResource;
    std::vector<Engine::Ref<InteractiveObjectSpawnerPositions>> m_SpawnPositions;
    bool m_SpawnPositionsLookedUp = false;
    std::vector<Engine::Ref<Engine::Transform>> m_SpawnedObjects;
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo::Interactive
