/*
 * Registers the trail config and hands a buff refresh on to the trail the target carries at that
 * moment, after the base class has handled it.
 */
#include "src/game/flying/buffs/TrailBuffEffect.h"

#include "src/game/flying/buffs/IBuffable.h"
#include "src/game/flying/trails/IPlaneTrail.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Flying::Buffs::TrailBuffEffect, "Aerivo.Flying.Buffs.TrailBuffEffect") {
    type.Base<Aerivo::Flying::Buffs::BaseBuffEffect>().Field("m_TrailConfig", &Self::m_TrailConfig);
}

namespace Aerivo::Flying::Buffs {

void TrailBuffEffect::OnBuffEffectRefresh(IBuff* buff, IBuffable* target, const Engine::GameObject* refreshingPrefab,
                                          Engine::Transform* source) {
    BaseBuffEffect::OnBuffEffectRefresh(buff, target, refreshingPrefab, source);
    Trails::IPlaneTrail* trail = target ? target->CurrentPlaneTrail() : nullptr;
    // The carried trail may stem from another buff, and comparing the source keeps this refresh
    // away from it.
    if (trail && trail->TrailSourceBuff() == buff) trail->OnBuffRefresh(buff, refreshingPrefab, source);
}

} // namespace Aerivo::Flying::Buffs
