#pragma once

#include <cstdint>

namespace Aerivo {

// The plane model of the trip, of every plane shown in the hangar and of moments. The names are also the texts
// the game's analytics events send, so they stay spelled as they are.
enum class PlaneType : int32_t {
    Unknown = 0,
    JumboJet = 1,
    TinyJet = 2,
    Shuttle = 3,
    Rocket = 4,
    Banana = 5,
    FighterJet = 6,
    Cargo = 7,
    BunnySlipper = 8,
    Corn = 9,
    Prop = 10,
    Rooster = 11,
};

} // namespace Aerivo
