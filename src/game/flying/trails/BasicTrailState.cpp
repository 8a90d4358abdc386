/*
 * Gives the states Unknown, Attached and Detached their names for the reflection system.
 */
#include "src/game/flying/trails/BasicTrailState.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Flying::Trails::BasicTrailState, "Aerivo.Flying.Trails.BasicTrailState") {
    type.Value("Unknown", Self::Unknown).Value("Attached", Self::Attached).Value("Detached", Self::Detached);
}
