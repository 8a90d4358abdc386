/*
 * Turns the sideways distance between the target and the buff's source into a signed heading
 * offset. The start hook keeps weak handles to the buff and the target, and RotationOffset reads
 * both positions at each call; before the start, or once either is gone, it gives 0.
 */
#include "src/game/flying/buffs/BuffTiltPlane.h"

#include "src/game/flying/buffs/IBuff.h"
#include "src/game/flying/buffs/IBuffable.h"

#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

#include <algorithm>
#include <cmath>

ENGINE_TYPE(Aerivo::Flying::Buffs::BuffTiltPlane, "Aerivo.Flying.Buffs.BuffTiltPlane") {
    type.Base<Aerivo::Flying::Buffs::BaseBuffEffect>()
        .Field("m_Radius", &Self::m_Radius)
        .Field("m_Angle", &Self::m_Angle);
}

namespace Aerivo::Flying::Buffs {

void BuffTiltPlane::OnBuffEffectStart(IBuff* buff, IBuffable* target, Engine::Transform* source) {
    BaseBuffEffect::OnBuffEffectStart(buff, target, source);
    m_Buff = buff;
    m_Target = target;
}

float BuffTiltPlane::RotationOffset() {
    IBuff* buff = m_Buff.Get();
    IBuffable* target = m_Target.Get();
    Engine::Transform* source = buff ? buff->BuffSource() : nullptr;
    // A radius of 0 or less would divide by zero: no tilt then.
    if (!source || !target || !target->Transform() || !(m_Radius > 0.0f)) return 0.0f;
    const float targetX = target->Transform()->Position().x;
    const float sourceX = source->Position().x;
    // With radius 10 and angle 30, a target 5 units to the right gets 15 and one 5 to the left
    // gets -15; from 10 units on it stays at 30 either way.
    const float offset = std::min(std::fabs(targetX - sourceX) / m_Radius, 1.0f) * m_Angle;
    return targetX < sourceX ? -offset : offset;
}

} // namespace Aerivo::Flying::Buffs
