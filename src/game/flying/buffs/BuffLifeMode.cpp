/*
 * Registers the life modes with reflection, each under its enumerator's name.
 */
#include "src/game/flying/buffs/BuffLifeMode.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Flying::Buffs::BuffLifeMode, "Aerivo.Flying.Buffs.BuffLifeMode") {
    type.Value("Permanent", Self::Permanent).Value("Time", Self::Time).Value("Usage", Self::Usage);
}
