#pragma once

#include <cstdint>

namespace Aerivo::Terrain {

// A mask of biomes: the bit of biome type b is 1 << (b - 1); -1 allows every biome, 0 none.
enum class BiomeFlag : int32_t {
    Forest = 1,
    Ocean = 2,
    Beach = 4,
    City = 8,
    Hills = 16,
    Mountain = 32,
    Arctic = 64,
};

} // namespace Aerivo::Terrain
