/*
 * Registers the ammunition prefab as a reflected field on top of the base class's own.
 */
#include "src/game/flying/buffs/WeaponBuffEffect.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Flying::Buffs::WeaponBuffEffect, "Aerivo.Flying.Buffs.WeaponBuffEffect") {
    type.Base<Aerivo::Flying::Buffs::BaseBuffEffect>().Field("m_AmmoPrefab", &Self::m_AmmoPrefab);
}
