/*
 * Registers a name for each priority, so that reflection can match names and values.
 */
#include "src/game/terrain/TileSpawnerPriority.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Terrain::TileSpawnerPriority, "Aerivo.Terrain.TileSpawnerPriority") {
    type.Value("Immediate", Self::Immediate)
        .Value("High", Self::High)
        .Value("Medium", Self::Medium)
        .Value("Low", Self::Low);
}
