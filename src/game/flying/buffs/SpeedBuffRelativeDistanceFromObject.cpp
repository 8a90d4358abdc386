/*
 * Turns the sideways distance between target and caster into a speed boost and a heading offset.
 * OnBuffEffectStart stores the target and InitializeAndApply the caster; until both are there,
 * Distance fails and both results are 0. The distance is measured anew on each call, so the
 * results follow the two objects as they move.
 */
#include "src/game/flying/buffs/SpeedBuffRelativeDistanceFromObject.h"

#include "src/game/flying/PlaneController.h"

#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

#include <algorithm>
#include <cmath>

ENGINE_TYPE(Aerivo::Flying::Buffs::SpeedBuffRelativeDistanceFromObject,
            "Aerivo.Flying.Buffs.SpeedBuffRelativeDistanceFromObject") {
    type.Base<Aerivo::Flying::Buffs::BaseBuffEffect>()
        .Field("m_Radius", &Self::m_Radius)
        .Field("m_SpeedMin", &Self::m_SpeedMin)
        .Field("m_SpeedMax", &Self::m_SpeedMax)
        .Field("m_InitialSpeedBoost", &Self::m_InitialSpeedBoost);
}

namespace Aerivo::Flying::Buffs {

void SpeedBuffRelativeDistanceFromObject::OnBuffEffectStart(IBuff* buff, IBuffable* target, Engine::Transform* source) {
    BaseBuffEffect::OnBuffEffectStart(buff, target, source);
    m_Buff = buff;
    m_Target = target;
    if (auto* plane = dynamic_cast<PlaneController*>(target)) plane->AddSpeedBoost(InitialSpeedBoost());
}

bool SpeedBuffRelativeDistanceFromObject::Distance(float& distance, bool& leftOfCaster) const {
    Engine::Transform* caster = m_BuffCaster.Get();
    IBuffable* target = m_Target.Get();
    // A radius of 0 or less would divide by zero: the effect then adds nothing.
    if (!caster || !target || !target->Transform() || !(m_Radius > 0.0f)) return false;
    // Just x counts; a difference in height changes nothing.
    const float targetX = target->Transform()->Position().x;
    const float casterX = caster->Position().x;
    distance = std::fabs(targetX - casterX);
    leftOfCaster = targetX < casterX;
    return true;
}

float SpeedBuffRelativeDistanceFromObject::SpeedBoost() {
    float distance = 0.0f;
    bool left = false;
    if (!Distance(distance, left)) return 0.0f;
    // With radius 10, minimum 0.1 and maximum 0.4 this gives 0.5 at distance 0, 0.1 at 10 and -0.3
    // at 20.
    m_SpeedBuff = m_SpeedMin + m_SpeedMax * (1.0f - distance / m_Radius);
    return m_SpeedBuff;
}

float SpeedBuffRelativeDistanceFromObject::RotationOffset() {
    float distance = 0.0f;
    bool left = false;
    if (!Distance(distance, left)) return 0.0f;
    // With radius 10, a target 5 to the left gets -15 degrees; from 10 outwards the offset stays
    // at 30 either way.
    const float offset = std::min(distance / m_Radius, 1.0f) * 30.0f;
    return left ? -offset : offset;
}

} // namespace Aerivo::Flying::Buffs
