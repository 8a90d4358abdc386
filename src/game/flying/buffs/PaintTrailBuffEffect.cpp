/*
 * Adds one step to the refresh of a buff: after the base class has handled it, the target, if
 * there is one, rebuilds its trail. Start and end stay with the base class.
 */
#include "src/game/flying/buffs/PaintTrailBuffEffect.h"

#include "src/game/flying/buffs/IBuffable.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Flying::Buffs::PaintTrailBuffEffect, "Aerivo.Flying.Buffs.PaintTrailBuffEffect") {
    type.Base<Aerivo::Flying::Buffs::BaseBuffEffect>();
}

namespace Aerivo::Flying::Buffs {

void PaintTrailBuffEffect::OnBuffEffectRefresh(IBuff* buff, IBuffable* target,
                                               const Engine::GameObject* refreshingPrefab, Engine::Transform* source) {
    BaseBuffEffect::OnBuffEffectRefresh(buff, target, refreshingPrefab, source);
    if (target) target->RefreshTrail();
}

} // namespace Aerivo::Flying::Buffs
