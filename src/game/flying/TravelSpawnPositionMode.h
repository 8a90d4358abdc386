#pragma once

#include <cstdint>

namespace Aerivo::Flying {

// The direction from the plane along which a travel spawn is pushed out of the view. Any other value places the
// spawn at the plane's position.
enum class TravelSpawnPositionMode : int32_t {
    // The plane's own right axis (its heading).
    Ahead = 0,
    Behind = 1,
    // The plane's own up axis.
    Above = 2,
    Below = 3,
    // World +x, -x, +y and -y.
    RightEdge = 4,
    LeftEdge = 5,
    TopEdge = 6,
    BottomEdge = 7,
};

} // namespace Aerivo::Flying
