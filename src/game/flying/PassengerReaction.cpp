/*
 * Registers the reactions by name with reflection; since DoReaction uses the values as list
 * indices, renumbering them would pair reactions with other state lists.
 */
#include "src/game/flying/PassengerReaction.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Flying::PassengerReaction, "Aerivo.Flying.PassengerReaction") {
    type.Value("Unknown", Self::Unknown)
        .Value("Idle", Self::Idle)
        .Value("Happy", Self::Happy)
        .Value("Scared", Self::Scared)
        .Value("Surprised", Self::Surprised)
        .Value("Excited", Self::Excited)
        .Value("Splat", Self::Splat)
        .Value("Eat", Self::Eat)
        .Value("Bored", Self::Bored);
}
