/*
 * Registers the fields of one biome's settings by name for reflection. The extra includes supply
 * the full asset and mesh types that the struct's header only forward-declares.
 */
#include "src/game/terrain/BiomeConfig.h"

#include "src/game/terrain/AirportSettings.h"

#include "engine/data/Reflect.h"
#include "engine/render/Mesh.h"

ENGINE_TYPE(Aerivo::Terrain::BiomeConfig, "Aerivo.Terrain.BiomeConfig") {
    type.Field("BiomeType", &Self::BiomeType)
        .Field("Gradient", &Self::Gradient)
        .Field("DefaultGroundMesh", &Self::DefaultGroundMesh)
        .Field("ForegroundColour", &Self::ForegroundColour)
        .Field("ForegroundMesh", &Self::ForegroundMesh)
        .Field("AirportSettings", &Self::AirportSettings);
}
