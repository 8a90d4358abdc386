#pragma once

#include "src/game/PassengerType.h"

namespace Aerivo {

// A passenger, or a seat, as other components see it.
class IPassenger {
public:
    virtual ~IPassenger() = default;
    virtual Aerivo::PassengerType PassengerType() const = 0;
};

} // namespace Aerivo
