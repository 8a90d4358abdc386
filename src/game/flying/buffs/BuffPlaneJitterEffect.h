#pragma once

#include "src/game/flying/buffs/BaseBuffEffect.h"

namespace Aerivo::Flying::Buffs {

// Shakes the target's looks sideways or downward (never upward) for the jitter time after the start and after
// every refresh; at the end the looks go back to their place.
class BuffPlaneJitterEffect : public BaseBuffEffect {
    ENGINE_TYPE_ACCESS(BuffPlaneJitterEffect);

public:
    void OnBuffEffectRefresh(IBuff* buff, IBuffable* target, const Engine::GameObject* refreshingPrefab,
                             Engine::Transform* source) override;
    void OnBuffEffectUpdate(IBuff* buff, IBuffable* target) override;
    void OnBuffEffectEnd(IBuff* buff, IBuffable* target) override;

    float JitterAmount() const { return m_JitterAmount; }
    void SetJitterAmount(float amount) { m_JitterAmount = amount; }
    float JitterFrequency() const { return m_JitterFrequency; }
    float JitterTime() const { return m_JitterTime; }
    void SetJitterTime(float seconds) { m_JitterTime = seconds; }
    float CurrentTime() const { return m_CurrentTime; }
    float CurrentValue() const { return m_CurrentValue; }

private:
    float m_JitterAmount = 0.1f;
    float m_JitterFrequency = 1.0f;
    float m_JitterTime = 0.3f; // seconds
    float m_CurrentTime = 0.0f;
    float m_CurrentValue = 0.0f;
};

} // namespace Aerivo::Flying::Buffs
