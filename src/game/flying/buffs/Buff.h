#pragma once

#include "src/game/flying/buffs/IBuff.h"
#include "src/game/flying/buffs/IBuffEffect.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

#include <vector>

namespace Aerivo::Flying::Buffs {

// The root component of a buff template. When the buff starts it gathers every effect on its object and below
// (inactive ones included, in hierarchy order) and then passes every hook to them in that order; it has expired
// when any effect has.
class Buff : public Engine::Behaviour, public IBuff {
    ENGINE_TYPE_ACCESS(Buff);

public:
    Engine::Transform* Transform() override;
    int BuffId() override { return m_BuffId; }
    void SetBuffId(int id) override { m_BuffId = id; }
    Engine::Transform* BuffSource() override { return m_BuffSource.Get(); }
    void SetBuffSource(Engine::Transform* source) override { m_BuffSource = source; }
    int BuffPriority() override { return m_BuffPriority; }
    void SetBuffPriority(int priority) { m_BuffPriority = priority; }
    bool BuffHasExpired() override;
    float LastBuffApplyTime() override { return m_LastBuffApplyTime; }
    void SetLastBuffApplyTime(float time) override { m_LastBuffApplyTime = time; }
    BuffEffect Affects() override { return m_Affects; }
    virtual void SetAffects(BuffEffect affects) { m_Affects = affects; }
    // The first effect's configuration that has the Trail flag and one; none unless the buff affects Trail.
    const Trails::PlaneTrailConfig* TrailConfig() override;
    // The first set template of an effect with the Weapon flag; none unless the buff affects Weapon.
    Engine::Asset<Engine::GameObject> AmmoPrefab() override;
    // Sums over the effects with the matching flag; 0 unless the buff itself has the flag.
    float SpeedBoost() override;
    float AccelerationBoost() override;
    float RotationOffset() override;
    void OnBuffStart(IBuffable* target, Engine::Transform* source) override;
    void OnBuffUpdate(IBuffable* target) override;
    void OnBuffEnd(IBuffable* target) override;
    void OnBuffRefresh(IBuffable* target, const Engine::GameObject* refreshingPrefab,
                       Engine::Transform* source) override;
    void UseBuff(IBuffable* target, BuffEffect effectFilter) override;
    void RemoveBuff(IBuffable* target) override;
    // The editor-default hook: nothing to reset.
    virtual void ResetToDefaults() {}

    // Empty until the buff starts; effects destroyed since read as null and are passed over.
    const std::vector<Engine::Ref<IBuffEffect>>& Effects() const { return m_Effects; }

private:
    template <class Visit> void ForEachEffect(Visit&& visit);
    float Sum(BuffEffect flag, float (IBuffEffect::*value)());

    int m_BuffPriority = 0;
    int m_BuffId = 0;
    Engine::Ref<Engine::Transform> m_BuffSource;
    float m_LastBuffApplyTime = 0.0f;
    BuffEffect m_Affects = BuffEffect::None;
    std::vector<Engine::Ref<IBuffEffect>> m_Effects;
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo::Flying::Buffs
