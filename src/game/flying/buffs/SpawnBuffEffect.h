#pragma once

#include "src/game/flying/buffs/BaseBuffEffect.h"

#include "engine/core/math/Bounds.h"
#include "engine/core/math/Vector3.h"

#include <optional>
#include <vector>

namespace Aerivo::Flying::Buffs {

// Puts an object on the plane when the buff starts (and, if asked, one more on every refresh), sized as authored
// or to the plane's looks, and removes what it put there when the buff ends, if asked.
class SpawnBuffEffect : public BaseBuffEffect {
    ENGINE_TYPE_ACCESS(SpawnBuffEffect);

public:
    enum class ScaleMode : int32_t {
        None = 0,         // the object keeps its template scale
        Specific = 1,     // the authored scale
        ParentBounds = 2, // the size of the target's looks
    };

    SpawnBuffEffect();

    BuffEffect Affects() override { return BuffEffect::Custom; }
    void OnBuffEffectStart(IBuff* buff, IBuffable* target, Engine::Transform* source) override;
    void OnBuffEffectRefresh(IBuff* buff, IBuffable* target, const Engine::GameObject* refreshingPrefab,
                             Engine::Transform* source) override;
    void OnBuffEffectEnd(IBuff* buff, IBuffable* target) override;

    virtual ScaleMode ScalingMode() { return m_ScaleMode; }
    virtual Engine::Vector3 SpecificScale() { return m_SpecificScale; }
    virtual void SpawnObject(IBuff* buff, IBuffable* target);
    virtual void DespawnObject(IBuff* buff, IBuffable* target);
    // (width, height, 1) of the box.
    virtual Engine::Vector3 GetScaleFromBounds(const Engine::Bounds& bounds);

    // The authoring tool greys out the specific scale unless the mode is Specific.
    static bool DisableSpecificScale(ScaleMode mode) { return mode != ScaleMode::Specific; }

    void SetPrefab(Engine::Asset<Engine::GameObject> prefab) { m_Prefab = std::move(prefab); }
    void SetScalingMode(ScaleMode mode) { m_ScaleMode = mode; }
    void SetSpecificScale(const Engine::Vector3& scale) { m_SpecificScale = scale; }
    bool RemoveWhenBuffEnds() const { return m_RemoveWhenBuffEnds; }
    void SetRemoveWhenBuffEnds(bool remove) { m_RemoveWhenBuffEnds = remove; }
    bool ReAddEffectOnSpawn() const { return m_ReAddEffectOnSpawn; }
    void SetReAddEffectOnSpawn(bool readd) { m_ReAddEffectOnSpawn = readd; }
    bool AttachToPlaneRootTransform() const { return m_AttachToPlaneRootTransform; }
    void SetAttachToPlaneRootTransform(bool attach) { m_AttachToPlaneRootTransform = attach; }
    // Made on first use; none after a despawn until the next object.
    const std::optional<std::vector<Engine::Ref<Engine::GameObject>>>& SpawnedObjects() const {
        return m_SpawnedObjects;
    }

private:
    Engine::Asset<Engine::GameObject> m_Prefab;
    ScaleMode m_ScaleMode = ScaleMode::Specific;
    Engine::Vector3 m_SpecificScale = Engine::Vector3::One();
    bool m_AttachToPlaneRootTransform = true;
    bool m_RemoveWhenBuffEnds = true;
    bool m_ReAddEffectOnSpawn = false;
    std::optional<std::vector<Engine::Ref<Engine::GameObject>>> m_SpawnedObjects;
};

} // namespace Aerivo::Flying::Buffs
