/*
 * Fills a set of marker points with copies when the travel spawner places this object.
 * OnTravelSpawned walks the points, asks NextOriginal what to copy, places each copy at its point
 * beside this object and registers it. The position in the template cycle is kept in the object,
 * so a further call goes on where the last one stopped.
 */
#include "src/game/interactive/InteractiveObjectGroupSpawner.h"

#include "src/game/flying/TravelSpawnController.h"
#include "src/game/interactive/InteractiveObject.h"
#include "src/game/interactive/InteractiveObjectSpawnerPositions.h"
#include "src/game/interactive/SpawnTravelObjectDestroyLogic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Interactive::InteractiveObjectGroupSpawner, "Aerivo.Interactive.InteractiveObjectGroupSpawner") {
    type.Base<Engine::Behaviour>()
        .Field("m_PrefabCycle", &Self::m_PrefabCycle)
        .Field("m_SpawnPositions", &Self::m_SpawnPositions);
}

namespace Aerivo::Interactive {

Engine::Transform* InteractiveObjectGroupSpawner::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

InteractiveObject* InteractiveObjectGroupSpawner::InteractiveObject() {
    if (!m_InteractiveObject) m_InteractiveObject = GetComponent<Interactive::InteractiveObject>();
    return m_InteractiveObject.Get();
}

const std::vector<Engine::Ref<Engine::Transform>>& InteractiveObjectGroupSpawner::SpawnPositions() {
    // Found markers are stored in the same list as authored points, so later calls reuse them;
    // setting an empty list makes the next call search again.
    if (m_SpawnPositions.empty())
        for (InteractiveObjectSpawnerPositions* marker : GetComponentsInChildren<InteractiveObjectSpawnerPositions>())
            m_SpawnPositions.emplace_back(marker->Transform());
    return m_SpawnPositions;
}

const Engine::GameObject* InteractiveObjectGroupSpawner::NextOriginal() {
    if (m_PrefabCycle.empty()) return GetGameObject();
    const int count = static_cast<int>(m_PrefabCycle.size());
    // A stored index out of range starts the cycle again rather than reading past it.
    if (m_CurrentPrefabCycleIndex < 0 || m_CurrentPrefabCycleIndex >= count) m_CurrentPrefabCycleIndex = 0;
    const Engine::GameObject* original = m_PrefabCycle[static_cast<size_t>(m_CurrentPrefabCycleIndex)].get();
    // Advances even when the template just read is missing, so that template uses up its turn.
    // With three templates and five points the indices run 0, 1, 2, 0, 1, and the next call starts
    // at 2.
    m_CurrentPrefabCycleIndex = (m_CurrentPrefabCycleIndex + 1) % count;
    return original;
}

std::vector<SpawnTravelObjectDestroyLogic*>
InteractiveObjectGroupSpawner::OnTravelSpawned(Flying::TravelSpawnController* controller,
                                               Flying::TravelSpawnConfig* config) {
    std::vector<SpawnTravelObjectDestroyLogic*> members;
    // A copy of the points: copying this object must not change the list being walked.
    const std::vector<Engine::Ref<Engine::Transform>> points = SpawnPositions();
    // The copies become siblings of this object rather than its children, so they do not hang on
    // its transform.
    Engine::Transform* parent = Transform()->Parent();
    for (const auto& ref : points) {
        Engine::Transform* point = ref.Get();
        // Checked before NextOriginal, so a lost point does not use up a template.
        if (!point) continue;
        const Engine::GameObject* original = NextOriginal();
        if (!original) {
            Engine::Log::Warning("A template of the group spawner's cycle is missing; its marker stays empty", this);
            continue;
        }
        SpawnTravelObjectDestroyLogic* logic = SpawnTravelObjectDestroyLogic::InstantiateMember(original, this);
        if (!logic) continue;
        Engine::Transform* transform = logic->Transform();
        // Placed in world space first; SetParent then keeps that world position, so the copy stays
        // on its marker whatever the parent's transform is. Only the position is taken from the
        // marker, not its rotation.
        transform->SetPosition(point->Position());
        transform->SetParent(parent, true);
        // A copy never spawns a group of its own.
        if (auto* own = logic->GetComponent<InteractiveObjectGroupSpawner>()) Engine::Object::Destroy(own);
        // Without a controller the copy is still made and returned, only unregistered.
        if (controller) controller->RegisterSpawn(config, transform, static_cast<Flying::ITravelSpawnable*>(logic));
        members.push_back(logic);
    }
    return members;
}

} // namespace Aerivo::Interactive
