#pragma once

#include "src/game/terrain/BiomeFlag.h"
#include "src/game/terrain/BiomeType.h"

namespace Aerivo::Terrain {

class BiomeExtensions {
public:
    // Whether the mask allows the biome. Unknown passes any non-zero mask.
    static bool Includes(BiomeFlag mask, BiomeType biome);
};

} // namespace Aerivo::Terrain
