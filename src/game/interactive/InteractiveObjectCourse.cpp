/*
 * Builds a row of pickups when the travel spawner places the course. For each slot OnTravelSpawned
 * draws a template from the shuffled index, instantiates it, parents it to the course, places it
 * on the wave and registers it. The created lifecycle components go back to the caller; slots that
 * fail are left out of that list.
 */
#include "src/game/interactive/InteractiveObjectCourse.h"

#include "src/game/flying/TravelSpawnController.h"
#include "src/game/interactive/InteractiveObject.h"
#include "src/game/interactive/SpawnTravelObjectDestroyLogic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"

#include <cmath>

ENGINE_TYPE(Aerivo::Interactive::InteractiveObjectCourse, "Aerivo.Interactive.InteractiveObjectCourse") {
    type.Base<Engine::Behaviour>()
        .Field("m_Prefabs", &Self::m_Prefabs)
        .Field("m_SpawnAmount", &Self::m_SpawnAmount)
        .Field("m_Separataion", &Self::m_Separataion)
        .Field("m_Amplitude", &Self::m_Amplitude);
}

namespace Aerivo::Interactive {

Engine::Transform* InteractiveObjectCourse::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

InteractiveObject* InteractiveObjectCourse::InteractiveObject() {
    if (!m_InteractiveObject) m_InteractiveObject = GetComponent<Interactive::InteractiveObject>();
    return m_InteractiveObject.Get();
}

PelkUtils::RandomArrayIndex& InteractiveObjectCourse::RandomPrefabIndex() {
    // The count is fixed at first use and a later SetPrefabs does not renew it, so OnTravelSpawned
    // checks the drawn index against the present list.
    if (!m_RandomPrefabIndex) m_RandomPrefabIndex.emplace(static_cast<int>(m_Prefabs.size()));
    return *m_RandomPrefabIndex;
}

std::vector<SpawnTravelObjectDestroyLogic*>
InteractiveObjectCourse::OnTravelSpawned(Flying::TravelSpawnController* controller, Flying::TravelSpawnConfig* config) {
    std::vector<SpawnTravelObjectDestroyLogic*> members;
    if (m_SpawnAmount <= 0) return members;
    // A shuffled index over no templates has no next value.
    if (m_Prefabs.empty() || RandomPrefabIndex().Count() == 0) {
        Engine::Log::Error("The course has no templates; no pickups are made", this);
        return members;
    }
    const float amount = static_cast<float>(m_SpawnAmount);
    for (int i = 0; i < m_SpawnAmount; ++i) {
        const int index = RandomPrefabIndex().Advance();
        const Engine::GameObject* original = index >= 0 && index < static_cast<int>(m_Prefabs.size())
                                                 ? m_Prefabs[static_cast<size_t>(index)].get()
                                                 : nullptr;
        // The slot number still advances, so a missing pickup leaves a gap in the row and the
        // others keep their places.
        if (!original) {
            Engine::Log::Warning("A template of the course is missing; its pickup is left out", this);
            continue;
        }
        SpawnTravelObjectDestroyLogic* logic = SpawnTravelObjectDestroyLogic::InstantiateMember(original, this);
        if (!logic) continue;
        Engine::Transform* transform = logic->Transform();
        transform->SetParent(Transform(), true);
        const float x = m_Separataion * static_cast<float>(i);
        // The sine is not scaled, so heights stay within -1 and 1. With the defaults, pickup 3 of
        // 15 has x = 0.5 × 3 = 1.5 and y = sin(1.43 × 2π × 3 / 15), about 0.97.
        const float y = std::sin(m_Amplitude * 2.0f * Engine::Mathf::PI * static_cast<float>(i) / amount);
        // Set after parenting, because the coordinates are relative to the course; set earlier,
        // they would be taken against the old parent.
        transform->SetLocalPosition(Engine::Vector3(x, y, 0.0f));
        // Without a controller the pickups are still made and returned, just not registered.
        if (controller) controller->RegisterSpawn(config, transform, static_cast<Flying::ITravelSpawnable*>(logic));
        members.push_back(logic);
    }
    return members;
}

} // namespace Aerivo::Interactive
