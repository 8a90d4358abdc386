#pragma once

#include <cstdint>

namespace Aerivo::Terrain {

// How a spawn entry's history changes its weight.
enum class SpawnableConfigWeightAdjustmentMode : int32_t {
    None = 0,
    // Weight 0 until N other spawns have happened since the entry's own.
    Skip = 1,
    // Weight grows from the minimum to the maximum factor over N other spawns.
    AgeLerp = 2,
};

} // namespace Aerivo::Terrain
