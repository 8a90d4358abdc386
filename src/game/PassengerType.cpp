/*
 * Registers the passenger values for reflection, each under the same text as its enumerator.
 */
#include "src/game/PassengerType.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::PassengerType, "Aerivo.PassengerType") {
    type.Value("Unknown", Self::Unknown)
        .Value("Tumbo", Self::Tumbo)
        .Value("Pirrel", Self::Pirrel)
        .Value("Mossa", Self::Mossa)
        .Value("Quilla", Self::Quilla)
        .Value("Dervy", Self::Dervy);
}
