/*
 * Keeps an end time and a use count side by side and lets the life's mode decide which of them
 * ends the effect. Start and refresh both go through RefreshLife.
 */
#include "src/game/flying/buffs/BaseBuffEffect.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

#include <algorithm>
#include <cmath>

ENGINE_TYPE(Aerivo::Flying::Buffs::BaseBuffEffect, "Aerivo.Flying.Buffs.BaseBuffEffect") {
    type.Base<Engine::Behaviour>().Abstract().Field("m_Life", &Self::m_Life);
}

namespace Aerivo::Flying::Buffs {

Engine::Transform* BaseBuffEffect::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

// A timed life ends exactly at its end time, a usage life once no use is left, and a permanent one
// never.
bool BaseBuffEffect::BuffEffectHasExpired() {
    switch (m_Life.Mode()) {
        case BuffLifeMode::Time:
            return Engine::Time::Time() >= m_EndTime;
        case BuffLifeMode::Usage:
            return m_UsesRemaining < 1;
        case BuffLifeMode::Permanent:
            break;
    }
    return false;
}

void BaseBuffEffect::RefreshLife() {
    const float value = m_Life.Value();
    // With a value of 5, a start at 10 s ends at 15 and a refresh at 12 moves that to 17.
    m_EndTime = std::max(m_EndTime, Engine::Time::Time() + value);
    // Cut toward zero, kept inside the integer range (a value that is not a number counts as 0 uses).
    const float uses = std::isnan(value) ? 0.0f : std::clamp(std::trunc(value), -2147483648.0f, 2147483520.0f);
    // The upper limit is the largest float below 2^31, because converting 2^31 itself to int is
    // undefined. Uses do not add up: 1 left refreshed with 3 gives 3.
    m_UsesRemaining = std::max(m_UsesRemaining, static_cast<int>(uses));
}

void BaseBuffEffect::OnBuffEffectStart(IBuff*, IBuffable*, Engine::Transform*) {
    RefreshLife();
}

void BaseBuffEffect::OnBuffEffectRefresh(IBuff*, IBuffable*, const Engine::GameObject*, Engine::Transform*) {
    RefreshLife();
}

void BaseBuffEffect::OnBuffEffectUpdate(IBuff*, IBuffable*) {}

void BaseBuffEffect::OnBuffEffectEnd(IBuff*, IBuffable*) {}

} // namespace Aerivo::Flying::Buffs
