#pragma once

#include <cstdint>

namespace Aerivo::Flying {

// What a travel spawn zone does; its only mode keeps travel spawns out of it.
enum class TravelSpawnZoneMode : int32_t {
    DisableSpawningHere = 0,
};

} // namespace Aerivo::Flying
