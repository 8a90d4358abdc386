/*
 * Registers the effect flags with reflection, each under its enumerator's name; a flag added to
 * the enum needs an entry here too.
 */
#include "src/game/flying/buffs/BuffEffect.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Flying::Buffs::BuffEffect, "Aerivo.Flying.Buffs.BuffEffect") {
    type.Value("None", Self::None)
        .Value("Custom", Self::Custom)
        .Value("Trail", Self::Trail)
        .Value("Weapon", Self::Weapon)
        .Value("Speed", Self::Speed)
        .Value("Acceleration", Self::Acceleration)
        .Value("RotationOffset", Self::RotationOffset)
        .Value("All", Self::All);
}
