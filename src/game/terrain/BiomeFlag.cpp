/*
 * Registers the single-bit names for reflection; neither the empty mask 0 nor the all-bits mask -1
 * has a name here.
 */
#include "src/game/terrain/BiomeFlag.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Terrain::BiomeFlag, "Aerivo.Terrain.BiomeFlag") {
    type.Value("Forest", Self::Forest)
        .Value("Ocean", Self::Ocean)
        .Value("Beach", Self::Beach)
        .Value("City", Self::City)
        .Value("Hills", Self::Hills)
        .Value("Mountain", Self::Mountain)
        .Value("Arctic", Self::Arctic);
}
