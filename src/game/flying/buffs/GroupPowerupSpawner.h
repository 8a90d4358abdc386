#pragma once

#include "src/utils/RandomArrayIndex.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

#include <vector>

namespace Aerivo::Flying::Buffs {

// Keeps one power-up at a time at its place, drawn in shuffled order from its list: DisableDuration seconds after
// the last one was taken, the next appears. Every power-up it places is destroyed on pickup and, when the spawner has
// a group template, shares it, so taking one while another's buff is on refreshes that buff.
class GroupPowerupSpawner : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(GroupPowerupSpawner);

public:
    virtual Engine::Asset<Engine::GameObject> BuffGroupPrefab() { return m_BuffGroupPrefab; }
    void SetBuffGroupPrefab(Engine::Asset<Engine::GameObject> prefab) { m_BuffGroupPrefab = std::move(prefab); }
    virtual float DisableDuration() { return m_DisableDuration; }
    void SetDisableDuration(float seconds) { m_DisableDuration = seconds; }
    virtual const std::vector<Engine::Asset<Engine::GameObject>>& PowerupSensorPrefabs() {
        return m_PowerupSensorPrefabs;
    }
    void SetPowerupSensorPrefabs(std::vector<Engine::Asset<Engine::GameObject>> prefabs) {
        m_PowerupSensorPrefabs = std::move(prefabs);
    }
    virtual Engine::Transform* Transform() { return GetTransform(); }
    // The editor defaults.
    virtual void ResetToDefaults();

    // The power-up it holds now, or none.
    Engine::GameObject* SpawnedPowerup() const { return m_SpawnedPowerup.Get(); }
    float MinNextTriggerTime() const { return m_MinNextTriggerTime; }
    // Replaces the power-up it holds with the next of the list; a template without a sensor is skipped with a
    // warning (the next frame tries the next one).
    void SpawnNext();

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Asset<Engine::GameObject> m_BuffGroupPrefab;
    std::vector<Engine::Asset<Engine::GameObject>> m_PowerupSensorPrefabs;
    float m_DisableDuration = 10.0f;

    PelkUtils::RandomArrayIndex m_RandomPowerupIndex;
    float m_MinNextTriggerTime = 0.0f;
    Engine::Ref<Engine::GameObject> m_SpawnedPowerup;
};

} // namespace Aerivo::Flying::Buffs
