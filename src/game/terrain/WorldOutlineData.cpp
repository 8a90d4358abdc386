/*
 * Registers an outline slot's tile set and start flag by name for reflection.
 */
#include "src/game/terrain/WorldOutlineData.h"

#include "src/game/terrain/TileSet.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Terrain::WorldOutlineData, "Aerivo.Terrain.WorldOutlineData") {
    type.Field("TileSet", &Self::TileSet).Field("CanStartHere", &Self::CanStartHere);
}
