#include "src/game/terrain/BiomeExtensions.h"

namespace Aerivo::Terrain {

bool BiomeExtensions::Includes(BiomeFlag mask, BiomeType biome) {
    const auto bits = static_cast<uint32_t>(mask);
    if (biome == BiomeType::Unknown) return bits != 0;
    const auto index = static_cast<uint32_t>(biome) - 1u;
    return index < 32u && (bits & (1u << index)) != 0;
}

} // namespace Aerivo::Terrain
