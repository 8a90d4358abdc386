/*
 * Registers the scene-state enum with the reflection system, giving each enumerator a text name
 * identical to its spelling in the code.
 */
#include "src/game/flying/FlyingSceneState.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Flying::FlyingSceneState, "Aerivo.Flying.FlyingSceneState") {
    type.Value("Unknown", Self::Unknown)
        .Value("InHangar", Self::InHangar)
        .Value("PreparingToLoad", Self::PreparingToLoad)
        .Value("AwaitingTakeOff", Self::AwaitingTakeOff)
        .Value("Flying", Self::Flying)
        .Value("PlaneExitingPreMoments", Self::PlaneExitingPreMoments)
        .Value("ShowingMoments", Self::ShowingMoments);
}
