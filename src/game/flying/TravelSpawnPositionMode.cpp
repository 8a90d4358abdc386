/*
 * Binds each placement direction to a name for the type system; the names are separate strings, so
 * renaming an enumerator alone leaves them unchanged.
 */
#include "src/game/flying/TravelSpawnPositionMode.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Flying::TravelSpawnPositionMode, "Aerivo.Flying.TravelSpawnPositionMode") {
    type.Value("Ahead", Self::Ahead)
        .Value("Behind", Self::Behind)
        .Value("Above", Self::Above)
        .Value("Below", Self::Below)
        .Value("RightEdge", Self::RightEdge)
        .Value("LeftEdge", Self::LeftEdge)
        .Value("TopEdge", Self::TopEdge)
        .Value("BottomEdge", Self::BottomEdge);
}
