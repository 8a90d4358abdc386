#include "src/game/terrain/BiomeType.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Terrain::BiomeType, "Aerivo.Terrain.BiomeType") {
    type.Value("Unknown", Self::Unknown)
        .Value("Forest", Self::Forest)
        .Value("Ocean", Self::Ocean)
        .Value("Beach", Self::Beach)
        .Value("City", Self::City)
        .Value("Hills", Self::Hills)
        .Value("Mountain", Self::Mountain)
        .Value("Arctic", Self::Arctic);
}
