#include "src/game/terrain/BiomeExtensions.h"

namespace Aerivo::Terrain {

bool BiomeExtensions::Includes(BiomeFlag mask, BiomeType biome) {
    const auto bits = static_cast<uint32_t>(mask);
    if (biome == BiomeType::Unknown) return bits != 0;
    const auto type = static_cast<int32_t>(biome);
    // A value outside the bit range has no bit in any mask.
    if (type < 1 || type > 32) return false;
    return (bits & (1u << (type - 1))) != 0;
}

} // namespace Aerivo::Terrain
