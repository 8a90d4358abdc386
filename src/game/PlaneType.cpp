/*
 * Registers the plane types for reflection, each under the same text as its enumerator. The list
 * is written by hand, so a new enumerator in the header needs its own entry here.
 */
#include "src/game/PlaneType.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::PlaneType, "Aerivo.PlaneType") {
    type.Value("Unknown", Self::Unknown)
        .Value("JumboJet", Self::JumboJet)
        .Value("TinyJet", Self::TinyJet)
        .Value("Shuttle", Self::Shuttle)
        .Value("Rocket", Self::Rocket)
        .Value("Banana", Self::Banana)
        .Value("FighterJet", Self::FighterJet)
        .Value("Cargo", Self::Cargo)
        .Value("BunnySlipper", Self::BunnySlipper)
        .Value("Corn", Self::Corn)
        .Value("Prop", Self::Prop)
        .Value("Rooster", Self::Rooster);
}
