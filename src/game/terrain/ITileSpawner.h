#pragma once

#include "src/game/terrain/TileSpawnerPriority.h"

#include "engine/routine/Routine.h"

namespace Aerivo::Terrain {

// A component below a tile that fills it (props, ground objects). The world controller runs a tile's spawners
// in ascending priority, each with its own seed drawn from the tile's prop seed, right after the tile is built.
class ITileSpawner {
public:
    virtual ~ITileSpawner() = default;
    virtual Terrain::TileSpawnerPriority TileSpawnerPriority() const = 0;
    // Fills the tile; run on the world controller. With isAsync the routine may spread its work over frames.
    virtual Engine::Routine GenerateTile(bool isAsync, int randomSeed) = 0;
    // Removes what the spawner generated.
    virtual void DeleteGeneratedTile() = 0;
    virtual bool HasGeneratedTile() const = 0;
    // The seed of the last generation.
    virtual int TileRandomSeed() const = 0;
};

} // namespace Aerivo::Terrain
