#pragma once

#include <cstdint>

namespace Aerivo::Terrain {

// The landscapes a tile shows. Stored in content by name or number.
enum class BiomeType : int32_t {
    Unknown = 0,
    Forest = 1,
    Ocean = 2,
    Beach = 3,
    City = 4,
    Hills = 5,
    Mountain = 6,
    Arctic = 7,
};

} // namespace Aerivo::Terrain
