/*
 * Registers Unknown, Attached and Detached by name for the spawner trail's state enumeration.
 */
#include "src/game/flying/trails/SpawnerTrailState.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Flying::Trails::SpawnerTrailState, "Aerivo.Flying.Trails.SpawnerTrailState") {
    type.Value("Unknown", Self::Unknown).Value("Attached", Self::Attached).Value("Detached", Self::Detached);
}
