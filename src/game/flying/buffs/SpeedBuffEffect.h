#pragma once

#include "src/game/flying/buffs/BaseBuffEffect.h"

namespace Aerivo::Flying::Buffs {

// Makes the plane faster or slower by a share of its speed, with a one-off push on start and on every refresh.
class SpeedBuffEffect : public BaseBuffEffect {
    ENGINE_TYPE_ACCESS(SpeedBuffEffect);

public:
    BuffEffect Affects() override { return BuffEffect::Speed; }
    float SpeedBoost() override { return m_Speed; }
    void OnBuffEffectStart(IBuff* buff, IBuffable* target, Engine::Transform* source) override;
    void OnBuffEffectRefresh(IBuff* buff, IBuffable* target, const Engine::GameObject* refreshingPrefab,
                             Engine::Transform* source) override;
    // Units per second added once when entering or refreshing the buff.
    virtual float InitialSpeedBoost() { return m_InitialSpeedBoost; }

    void SetSpeed(float speed) { m_Speed = speed; }
    void SetInitialSpeedBoost(float boost) { m_InitialSpeedBoost = boost; }

private:
    float m_Speed = 0.25f;             // authored in [-1, 1]: 0.4 means 40 % faster
    float m_InitialSpeedBoost = 10.0f; // authored in [-20, 20]
};

} // namespace Aerivo::Flying::Buffs
