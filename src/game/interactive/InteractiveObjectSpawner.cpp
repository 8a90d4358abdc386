/*
 * Start puts a copy of the template under each marker and remembers the copies' transforms; the
 * culling question later compares that list with the plane's position. The answer is settled when
 * the question is asked, and the function handed back ignores the distance it is given. Until
 * Start has filled the list, a present plane is enough for culling to be allowed.
 */
#include "src/game/interactive/InteractiveObjectSpawner.h"

#include "src/core/resources/ResourceReference.h"
#include "src/core/resources/ResourceReferenceLoader.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/interactive/InteractiveObjectSpawnerPositions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

#include <cmath>

ENGINE_TYPE(Aerivo::Interactive::InteractiveObjectSpawner, "Aerivo.Interactive.InteractiveObjectSpawner") {
    type.Base<Engine::Behaviour>()
        .Field("m_DestroyDistance", &Self::m_DestroyDistance)
        .Field("m_SpawnPrefabResource", &Self::m_SpawnPrefabResource)
        .Field("m_SpawnPositions", &Self::m_SpawnPositions);
}

namespace Aerivo::Interactive {

Engine::Transform* InteractiveObjectSpawner::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

const std::vector<Engine::Ref<InteractiveObjectSpawnerPositions>>& InteractiveObjectSpawner::SpawnPositions() {
    // The flag limits the search to one run, so an object without markers is not searched again at
    // every call.
    if (m_SpawnPositions.empty() && !m_SpawnPositionsLookedUp) {
        m_SpawnPositionsLookedUp = true;
        for (InteractiveObjectSpawnerPositions* marker : GetComponentsInChildren<InteractiveObjectSpawnerPositions>())
            m_SpawnPositions.emplace_back(marker);
    }
    return m_SpawnPositions;
}

void InteractiveObjectSpawner::Start() {
    for (const auto& ref : SpawnPositions()) {
        InteractiveObjectSpawnerPositions* marker = ref.Get();
        if (!marker) continue;
        // Each marker its own load: a template that does not load leaves only that marker empty.
        Engine::Asset<Engine::GameObject> original =
            m_SpawnPrefabResource
                ? PelkCore::Resources::ResourceReferenceLoader::Load<Engine::GameObject>(m_SpawnPrefabResource.get())
                      ->AssetAs<Engine::GameObject>()
                : Engine::Asset<Engine::GameObject>();
        if (!original) {
            Engine::Log::Warning("The spawner's template did not load; its marker stays empty", this);
            continue;
        }
        Engine::GameObject* copy = Engine::Object::Instantiate(original.get(), marker->Transform());
        // Puts the copy exactly on its marker, whatever position the template carries; rotation
        // and scale are not touched here.
        copy->GetTransform()->SetLocalPosition(Engine::Vector3::Zero());
        m_SpawnedObjects.emplace_back(copy->GetTransform());
    }
}

void InteractiveObjectSpawner::OnTravelSpawned(Flying::TravelSpawnController*, Flying::TravelSpawnConfig*) {
    Engine::Transform* transform = Transform();
    Engine::Transform* top = transform->Root();
    // An object already at the top is its own root, and must not become its own parent.
    if (top != transform) transform->SetParent(top, true);
}

std::function<bool(float)> InteractiveObjectSpawner::CanBeDistanceCulled() {
    Flying::PlaneController* plane = Flying::PlaneController::Current();
    // Culling needs the plane; without one the spawner stays.
    if (!plane) return CanBeDistanceCulledCallbackDont;
    const float planeX = plane->Position().x;
    // One near copy is enough to stay. With a distance of 15 and the plane at x = 100, a copy at
    // 112 keeps the spawner, while one at 115 does not. Copies that are gone are passed over, so
    // they cannot hold it.
    for (const auto& spawned : m_SpawnedObjects) {
        Engine::Transform* transform = spawned.Get();
        if (transform && std::fabs(transform->Position().x - planeX) < m_DestroyDistance)
            return CanBeDistanceCulledCallbackDont;
    }
    // Also reached when nothing was spawned.
    return CanBeDistanceCulledCallbackDo;
}

// Both callbacks are static, so the returned function holds no pointer to the spawner.
bool InteractiveObjectSpawner::CanBeDistanceCulledCallbackDont(float) {
    return false;
}

bool InteractiveObjectSpawner::CanBeDistanceCulledCallbackDo(float) {
    return true;
}

} // namespace Aerivo::Interactive
