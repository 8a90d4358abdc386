#pragma once

#include <cstdint>

namespace Aerivo::Flying {

// The plane's life from the runway through the flight back to the airport.
enum class PlaneControllerState : int32_t {
    Unknown = 0,
    Stopped = 1,
    TaxiingToPassengers = 2,
    Idle = 3,
    TakingOff = 4,
    Flying = 5,
    QuickTurnaround = 6,
    FlightDisabled = 7,
    Tornado = 8,
    Landing = 9,
    TaxiingToAirport = 10,
    TaxiingPastAirport = 11,
    Arrived = 12,
};

} // namespace Aerivo::Flying
