#pragma once

#include "src/game/flying/buffs/BaseBuffEffect.h"
#include "src/game/interactive/Flock.h"

namespace Aerivo::Flying::Buffs {

// The buff of a bird flock following the plane: the birds slow from full speed to a stop over the decay time,
// and then the buff ends; at its end the flock settles where the buff was.
class FlockBuffEffect : public BaseBuffEffect {
    ENGINE_TYPE_ACCESS(FlockBuffEffect);

public:
    BuffEffect Affects() override { return BuffEffect::Custom; }
    void OnBuffEffectStart(IBuff* buff, IBuffable* target, Engine::Transform* source) override;
    void OnBuffEffectUpdate(IBuff* buff, IBuffable* target) override;
    void OnBuffEffectEnd(IBuff* buff, IBuffable* target) override;

    // Set by the flock that applied the buff, right after applying it.
    Interactive::Flock* Flock() const { return m_Flock.Get(); }
    void SetFlock(Interactive::Flock* flock) { m_Flock = flock; }
    float DecaySpeedTime() const { return m_DecaySpeedTime; }
    void SetDecaySpeedTime(float seconds) { m_DecaySpeedTime = seconds; }
    float ActiveStartTime() const { return m_ActiveStartTime; }
    float ActiveTime() const;

private:
    float m_DecaySpeedTime = 0.0f;
    Engine::Ref<Interactive::Flock> m_Flock;
    float m_ActiveStartTime = 0.0f;
};

} // namespace Aerivo::Flying::Buffs
