#pragma once

#include <cstdint>

namespace Aerivo::Flying {

// Where a landing-gear leg is headed.
enum class LandingGearState : int32_t {
    Unknown = 0,
    Up = 1,
    Down = 2,
};

} // namespace Aerivo::Flying
