/*
 * Registers the trail states for reflection under the names Unknown, Attached and Detached.
 */
#include "src/game/flying/trails/ObjectTrailState.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Flying::Trails::ObjectTrailState, "Aerivo.Flying.Trails.ObjectTrailState") {
    type.Value("Unknown", Self::Unknown).Value("Attached", Self::Attached).Value("Detached", Self::Detached);
}
