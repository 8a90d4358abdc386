/*
 * Registers the tile set with reflection as an abstract settings asset.
 */
#include "src/game/terrain/TileSet.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Terrain::TileSet, "Aerivo.Terrain.TileSet") {
    type.Base<Engine::SettingsAsset>().Abstract();
}
