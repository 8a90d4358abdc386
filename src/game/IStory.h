#pragma once

#include "src/game/PassengerType.h"
#include "src/game/PlaneType.h"

#include <optional>
#include <vector>

namespace Aerivo {

// A passenger list that may be absent (none) as well as empty.
using PassengerList = std::optional<std::vector<PassengerType>>;

// The trip: its plane and its passengers. Every trip-change event hands one over, and handlers read the current
// values through it.
class IStory {
public:
    virtual ~IStory() = default;
    virtual PlaneType Plane() const = 0;
    virtual PassengerList Passengers() const = 0;
};

} // namespace Aerivo
