#pragma once

#include "src/game/flying/buffs/BaseBuffEffect.h"
#include "src/game/flying/buffs/IBuff.h"
#include "src/game/flying/buffs/IBuffable.h"

namespace Aerivo::Flying::Buffs {

// The tractor beam's pull: a speed boost and a heading offset that depend on how far the target is, sideways,
// from the object that cast the buff. Adds nothing until a caster is set.
class SpeedBuffRelativeDistanceFromObject : public BaseBuffEffect {
    ENGINE_TYPE_ACCESS(SpeedBuffRelativeDistanceFromObject);

public:
    BuffEffect Affects() override { return BuffEffect::Speed | BuffEffect::RotationOffset; }
    void OnBuffEffectStart(IBuff* buff, IBuffable* target, Engine::Transform* source) override;
    // Minimum + maximum × (1 − d / radius) for the sideways distance d, not clamped; 0 without a caster or with a
    // radius of 0 or less.
    float SpeedBoost() override;
    // min(d / radius, 1) × 30 degrees, negative left of the caster; 0 without a caster or a radius above 0.
    float RotationOffset() override;
    virtual float InitialSpeedBoost() { return m_InitialSpeedBoost; }

    void InitializeAndApply(Engine::Transform* caster) { m_BuffCaster = caster; }

    float Radius() const { return m_Radius; }
    void SetRadius(float radius) { m_Radius = radius; }
    float SpeedBoostMin() const { return m_SpeedMin; }
    void SetSpeedBoostMin(float speed) { m_SpeedMin = speed; }
    float SpeedBoostMax() const { return m_SpeedMax; }
    void SetSpeedBoostMax(float speed) { m_SpeedMax = speed; }
    void SetInitialSpeedBoost(float boost) { m_InitialSpeedBoost = boost; }
    Engine::Transform* BuffCaster() const { return m_BuffCaster.Get(); }
    IBuffable* Target() const { return m_Target.Get(); }
    IBuff* Buff() const { return m_Buff.Get(); }

private:
    // The sideways distance to the caster and its side, when both are there.
    bool Distance(float& distance, bool& leftOfCaster) const;

    float m_Radius = 0.0f;
    float m_SpeedMin = 0.0f;          // authored in [-1, 1]
    float m_SpeedMax = 0.0f;          // authored in [-1, 1]
    float m_InitialSpeedBoost = 0.0f; // authored in [-20, 20]
    Engine::Ref<Engine::Transform> m_BuffCaster;
    float m_SpeedBuff = 0.0f; // the last boost computed
    Engine::Ref<IBuffable> m_Target;
    Engine::Ref<IBuff> m_Buff;
};

} // namespace Aerivo::Flying::Buffs
