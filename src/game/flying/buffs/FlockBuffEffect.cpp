/*
 * Slows a flock in step with the time since the buff started, asks for the buff's removal when the
 * decay time is used up, and tells the flock when the buff ends.
 */
#include "src/game/flying/buffs/FlockBuffEffect.h"

#include "src/game/flying/buffs/IBuff.h"
#include "src/game/interactive/Flock.h"

#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Flying::Buffs::FlockBuffEffect, "Aerivo.Flying.Buffs.FlockBuffEffect") {
    type.Base<Aerivo::Flying::Buffs::BaseBuffEffect>().Field("m_DecaySpeedTime", &Self::m_DecaySpeedTime);
}

namespace Aerivo::Flying::Buffs {

float FlockBuffEffect::ActiveTime() const {
    return Engine::Time::Time() - m_ActiveStartTime;
}

void FlockBuffEffect::OnBuffEffectStart(IBuff* buff, IBuffable* target, Engine::Transform* source) {
    BaseBuffEffect::OnBuffEffectStart(buff, target, source);
    m_ActiveStartTime = Engine::Time::Time();
}

void FlockBuffEffect::OnBuffEffectUpdate(IBuff* buff, IBuffable* target) {
    BaseBuffEffect::OnBuffEffectUpdate(buff, target);
    Interactive::Flock* flock = m_Flock.Get();
    // A decay time of zero or less means no slowdown and no removal from here; the test also keeps
    // the division below from dividing by zero.
    if (!(m_DecaySpeedTime > 0.0f) || !flock) return;
    const float active = ActiveTime();
    // With a decay time of 4 seconds the scale is 0.75 after 1 second; the clamp holds it at 0
    // when a frame lands past the end.
    flock->SetMaxSpeedScale(1.0f - Engine::Mathf::Clamp01(active / m_DecaySpeedTime));
    if (active >= m_DecaySpeedTime) buff->RemoveBuff(target);
}

void FlockBuffEffect::OnBuffEffectEnd(IBuff* buff, IBuffable* target) {
    BaseBuffEffect::OnBuffEffectEnd(buff, target);
    if (Interactive::Flock* flock = m_Flock.Get()) flock->OnBuffEnded(buff);
    m_Flock = nullptr;
}

} // namespace Aerivo::Flying::Buffs
