/*
 * Registers every PlaneControllerState value with the engine's reflection under its text name.
 */
#include "src/game/flying/PlaneControllerState.h"

#include "engine/data/Reflect.h"

// The names are strings that the compiler does not compare with the enumerators, so adding or
// renaming a state means changing the entry here as well.
ENGINE_TYPE(Aerivo::Flying::PlaneControllerState, "Aerivo.Flying.PlaneControllerState") {
    type.Value("Unknown", Self::Unknown)
        .Value("Stopped", Self::Stopped)
        .Value("TaxiingToPassengers", Self::TaxiingToPassengers)
        .Value("Idle", Self::Idle)
        .Value("TakingOff", Self::TakingOff)
        .Value("Flying", Self::Flying)
        .Value("QuickTurnaround", Self::QuickTurnaround)
        .Value("FlightDisabled", Self::FlightDisabled)
        .Value("Tornado", Self::Tornado)
        .Value("Landing", Self::Landing)
        .Value("TaxiingToAirport", Self::TaxiingToAirport)
        .Value("TaxiingPastAirport", Self::TaxiingPastAirport)
        .Value("Arrived", Self::Arrived);
}
