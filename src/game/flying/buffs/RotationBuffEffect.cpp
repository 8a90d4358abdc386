/*
 * Reads the heading offset from the authored curve at the global game time, so the start of a buff
 * does not restart the curve.
 */
#include "src/game/flying/buffs/RotationBuffEffect.h"

#include "engine/core/Time.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Flying::Buffs::RotationBuffEffect, "Aerivo.Flying.Buffs.RotationBuffEffect") {
    type.Base<Aerivo::Flying::Buffs::BaseBuffEffect>().Field("m_Rotation", &Self::m_Rotation);
}

namespace Aerivo::Flying::Buffs {

float RotationBuffEffect::RotationOffset() {
    return m_Rotation.Get(Engine::Time::Time());
}

} // namespace Aerivo::Flying::Buffs
