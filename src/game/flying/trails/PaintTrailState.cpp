/*
 * Registers Unknown, Attached and Detached by name for the paint trail's state enumeration.
 */
#include "src/game/flying/trails/PaintTrailState.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Flying::Trails::PaintTrailState, "Aerivo.Flying.Trails.PaintTrailState") {
    type.Value("Unknown", Self::Unknown).Value("Attached", Self::Attached).Value("Detached", Self::Detached);
}
