/*
 * Registers the landing-gear states and their text names with the reflection system.
 */
#include "src/game/flying/LandingGearState.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Flying::LandingGearState, "Aerivo.Flying.LandingGearState") {
    type.Value("Unknown", Self::Unknown).Value("Up", Self::Up).Value("Down", Self::Down);
}
