/*
 * Gives the plane its one-off push: start and refresh both let the base class run first and then
 * add InitialSpeedBoost(). With the default of 10, a start and two refreshes push three times by
 * 10.
 */
#include "src/game/flying/buffs/SpeedBuffEffect.h"

#include "src/game/flying/PlaneController.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Flying::Buffs::SpeedBuffEffect, "Aerivo.Flying.Buffs.SpeedBuffEffect") {
    type.Base<Aerivo::Flying::Buffs::BaseBuffEffect>()
        .Field("m_Speed", &Self::m_Speed)
        .Field("m_InitialSpeedBoost", &Self::m_InitialSpeedBoost);
}

namespace Aerivo::Flying::Buffs {

void SpeedBuffEffect::OnBuffEffectStart(IBuff* buff, IBuffable* target, Engine::Transform* source) {
    BaseBuffEffect::OnBuffEffectStart(buff, target, source);
    // A target that is null or not a PlaneController makes the cast null, and the push is left
    // out.
    if (auto* plane = dynamic_cast<PlaneController*>(target)) plane->AddSpeedBoost(InitialSpeedBoost());
}

void SpeedBuffEffect::OnBuffEffectRefresh(IBuff* buff, IBuffable* target, const Engine::GameObject* refreshingPrefab,
                                          Engine::Transform* source) {
    BaseBuffEffect::OnBuffEffectRefresh(buff, target, refreshingPrefab, source);
    if (auto* plane = dynamic_cast<PlaneController*>(target)) plane->AddSpeedBoost(InitialSpeedBoost());
}

} // namespace Aerivo::Flying::Buffs
