/*
 * Gives the plume's states Unknown, Attached and Detached their names for the reflection system.
 */
#include "src/game/flying/trails/ExhaustTrailState.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Flying::Trails::ExhaustTrailState, "Aerivo.Flying.Trails.ExhaustTrailState") {
    type.Value("Unknown", Self::Unknown).Value("Attached", Self::Attached).Value("Detached", Self::Detached);
}
