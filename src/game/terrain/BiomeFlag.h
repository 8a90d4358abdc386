#pragma once

#include <cstdint>

namespace Aerivo::Terrain {

// A mask of biomes: the bit of biome type b is 1 << (b - 1), so Unknown has none. -1 (every bit) allows every
// biome and is the default of every mask field; 0 allows none.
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
