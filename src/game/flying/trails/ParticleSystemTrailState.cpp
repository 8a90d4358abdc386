/*
 * Registers Unknown, Attached and Detached by name for the particle system trail's state
 * enumeration.
 */
#include "src/game/flying/trails/ParticleSystemTrailState.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Flying::Trails::ParticleSystemTrailState, "Aerivo.Flying.Trails.ParticleSystemTrailState") {
    type.Value("Unknown", Self::Unknown).Value("Attached", Self::Attached).Value("Detached", Self::Detached);
}
