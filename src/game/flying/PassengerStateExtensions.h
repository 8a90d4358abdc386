#pragma once

#include "src/game/flying/Passenger.h"

namespace Aerivo::Flying {

// The families of the passenger's states.
class PassengerStateExtensions {
public:
    using State = Passenger::PassengerState;

    // On the button, in the hand, falling, hopping into the seat or seated before take-off.
    static bool IsGround(State state) { return state >= State::GroundIdle && state <= State::GroundInflightIdle; }
    static bool IsInflight(State state) { return state > State::GroundInflightIdle; }
    // Shown at once, never after another animation's out part.
    static bool IsInterrupting(State state) { return state == State::InflightSplat || state == State::InflightLegs; }
    static bool IsOnButton(State state) { return state >= State::GroundIdle && state <= State::GroundWave; }
};

} // namespace Aerivo::Flying
