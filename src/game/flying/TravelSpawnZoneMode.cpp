/*
 * Binds the zone mode to its name for the type system.
 */
#include "src/game/flying/TravelSpawnZoneMode.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Flying::TravelSpawnZoneMode, "Aerivo.Flying.TravelSpawnZoneMode") {
    type.Value("DisableSpawningHere", Self::DisableSpawningHere);
}
