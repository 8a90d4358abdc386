/*
 * Moves the target a little each frame along the up direction of the buff's source. The source is
 * read from the buff at every update, so the push follows one that turns or is replaced.
 */
#include "src/game/flying/buffs/BuffPlaneDisplacement.h"

#include "src/game/flying/buffs/IBuff.h"
#include "src/game/flying/buffs/IBuffable.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Flying::Buffs::BuffPlaneDisplacement, "Aerivo.Flying.Buffs.BuffPlaneDisplacement") {
    type.Base<Aerivo::Flying::Buffs::BaseBuffEffect>()
        .Field("m_DisplacementForce", &Self::m_DisplacementForce)
        .Field("m_XAxisForceEnabled", &Self::m_XAxisForceEnabled);
}

namespace Aerivo::Flying::Buffs {

void BuffPlaneDisplacement::OnBuffEffectUpdate(IBuff* buff, IBuffable* target) {
    BaseBuffEffect::OnBuffEffectUpdate(buff, target);
    Engine::Transform* source = buff ? buff->BuffSource() : nullptr;
    Engine::Transform* transform = target ? target->Transform() : nullptr;
    if (!source || !transform) return;
    Engine::Vector3 direction = source->Up();
    // The rest is not renormalised: a source rolled by 60 degrees then pushes at half force.
    if (!m_XAxisForceEnabled) direction.x = 0.0f;
    // The force acts as a speed: 5 over a 0.02 second frame moves the target 0.1 units.
    transform->SetPosition(transform->Position() + direction * (m_DisplacementForce * Engine::Time::DeltaTime()));
}

} // namespace Aerivo::Flying::Buffs
