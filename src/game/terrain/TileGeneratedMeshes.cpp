/*
 * Registers the asset type with reflection under its settings base, without fields.
 */
#include "src/game/terrain/TileGeneratedMeshes.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Terrain::TileGeneratedMeshes, "Aerivo.Terrain.TileGeneratedMeshes") {
    type.Base<Engine::SettingsAsset>();
}
