/*
 * Asks the MomentTrigger on the effect's own object to save its moment, once the base class has
 * handled the buff start; without such a component nothing more happens.
 */
#include "src/game/flying/buffs/SaveMomentEffect.h"

#include "src/game/moments/MomentTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Flying::Buffs::SaveMomentEffect, "Aerivo.Flying.Buffs.SaveMomentEffect") {
    type.Base<Aerivo::Flying::Buffs::BaseBuffEffect>();
}

namespace Aerivo::Flying::Buffs {

void SaveMomentEffect::OnBuffEffectStart(IBuff* buff, IBuffable* target, Engine::Transform* source) {
    BaseBuffEffect::OnBuffEffectStart(buff, target, source);
    if (auto* trigger = GetComponent<Moments::MomentTrigger>()) trigger->SaveMoment();
}

} // namespace Aerivo::Flying::Buffs
