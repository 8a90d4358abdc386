#pragma once

#include <cstdint>

namespace Aerivo::Terrain {

// The order a tile's spawners run in, lowest first. Immediate spawners always finish at once; the others may
// spread their work over frames.
enum class TileSpawnerPriority : int32_t {
    Immediate = 0,
    High = 1,
    Medium = 2,
    Low = 3,
};

} // namespace Aerivo::Terrain
