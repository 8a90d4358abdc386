/*
 * Registers the mode and value of an effect's life with reflection.
 */
#include "src/game/flying/buffs/BuffLife.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Flying::Buffs::BuffLife, "Aerivo.Flying.Buffs.BuffLife") {
    type.Field("m_Mode", &Self::m_Mode).Field("m_Value", &Self::m_Value);
}
