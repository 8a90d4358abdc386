#pragma once

#include <cstdint>

namespace Aerivo {

// The five passenger characters; Unknown is an empty seat. The names are also analytics texts.
enum class PassengerType : int32_t {
    Unknown = 0,
    Tumbo = 1,
    Pirrel = 2,
    Mossa = 3,
    Quilla = 4,
    Dervy = 5,
};

} // namespace Aerivo
