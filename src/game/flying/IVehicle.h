#pragma once

#include "src/game/PassengerType.h"

#include <vector>

namespace Aerivo::Flying {

// Carries the trip's passengers: told the trip record's passenger types, in order, whenever they change (the
// plane's seats take them in that order).
class IVehicle {
public:
    virtual ~IVehicle() = default;
    virtual void OnPassengerListChanged(std::vector<PassengerType> passengers) = 0;
};

} // namespace Aerivo::Flying
