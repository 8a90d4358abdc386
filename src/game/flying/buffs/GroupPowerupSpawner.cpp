/*
 * Keeps one spawned power-up under its own transform and replaces it after a pause. There is no
 * pickup callback: Update watches the reference, pushes the next spawn time ahead while the object
 * lives, and calls SpawnNext once the object is gone and the clock has passed that time.
 */
#include "src/game/flying/buffs/GroupPowerupSpawner.h"

#include "src/game/flying/buffs/PowerupSensor.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Flying::Buffs::GroupPowerupSpawner, "Aerivo.Flying.Buffs.GroupPowerupSpawner") {
    type.Base<Engine::Behaviour>()
        .Field("m_BuffGroupPrefab", &Self::m_BuffGroupPrefab)
        .Field("m_PowerupSensorPrefabs", &Self::m_PowerupSensorPrefabs)
        .Field("m_DisableDuration", &Self::m_DisableDuration);
}

namespace Aerivo::Flying::Buffs {

void GroupPowerupSpawner::ResetToDefaults() {
    const GroupPowerupSpawner initial;
    m_BuffGroupPrefab = {};
    m_PowerupSensorPrefabs.clear();
    m_DisableDuration = initial.m_DisableDuration;
}

void GroupPowerupSpawner::Start() {
    m_RandomPowerupIndex = PelkUtils::RandomArrayIndex(static_cast<int>(m_PowerupSensorPrefabs.size()));
    SpawnNext();
}

void GroupPowerupSpawner::Update() {
    const float now = Engine::Time::Time();
    if (m_SpawnedPowerup) {
        // Stamped again on each frame, so the pause counts from the last frame that saw the
        // power-up: with 10 seconds, one last seen at 42 is followed just after 52.
        m_MinNextTriggerTime = now + DisableDuration();
        return;
    }
    if (now > m_MinNextTriggerTime) SpawnNext();
}

void GroupPowerupSpawner::SpawnNext() {
    if (m_SpawnedPowerup) Engine::Object::Destroy(m_SpawnedPowerup.Get());
    m_SpawnedPowerup = nullptr;
    // Nothing to draw from: the spawner stays empty.
    if (m_PowerupSensorPrefabs.empty()) return;
    // The list can be replaced after Start, and an index made for a longer list could run past the
    // end. A new list of the same size keeps the running order.
    if (m_RandomPowerupIndex.Count() != static_cast<int>(m_PowerupSensorPrefabs.size()))
        m_RandomPowerupIndex = PelkUtils::RandomArrayIndex(static_cast<int>(m_PowerupSensorPrefabs.size()));
    const Engine::Asset<Engine::GameObject>& prefab =
        m_PowerupSensorPrefabs[static_cast<size_t>(m_RandomPowerupIndex.Advance())];
    if (!prefab) {
        Engine::Log::Warning("A power-up spawner's list holds an empty template; skipped", this);
        return;
    }
    Engine::GameObject* object = Engine::Object::Instantiate(prefab.get());
    PowerupSensor* sensor = object->GetComponentInChildren<PowerupSensor>();
    if (!sensor) {
        Engine::Log::WarningFormat(this, "Power-up template {0} has no PowerupSensor; skipped", prefab->Name());
        // The object already exists in the scene but is not yet stored in m_SpawnedPowerup, so it
        // has to be destroyed here or it would stay behind.
        Engine::Object::Destroy(object);
        return;
    }
    Engine::Transform* transform = object->GetTransform();
    transform->SetPosition(Transform()->Position());
    transform->SetParent(Transform(), true);
    // Without a group template here, the sensor keeps the one from its own template.
    if (m_BuffGroupPrefab) sensor->SetBuffGroupPrefab(m_BuffGroupPrefab);
    // A negative duration makes the sensor destroy its object on pickup, and that is the event
    // Update waits for.
    sensor->SetDisableDuration(-1.0f);
    m_SpawnedPowerup = object;
}

} // namespace Aerivo::Flying::Buffs
