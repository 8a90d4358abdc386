#pragma once

#include <cstdint>

namespace Aerivo::Flying {

// What objects ask the seated passengers to show; the value indexes a passenger's reaction state lists.
enum class PassengerReaction : int32_t {
    Unknown = 0,
    Idle = 1,
    Happy = 2,
    Scared = 3,
    Surprised = 4,
    Excited = 5,
    Splat = 6,
    Eat = 7,
    Bored = 8,
};

} // namespace Aerivo::Flying
