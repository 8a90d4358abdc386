#pragma once

#include <cstdint>

namespace Aerivo::Flying {

// The steps of a trip in the flying scene.
enum class FlyingSceneState : int32_t {
    Unknown = 0,
    InHangar = 1,
    PreparingToLoad = 2,
    AwaitingTakeOff = 3,
    Flying = 4,
    PlaneExitingPreMoments = 5,
    ShowingMoments = 6,
};

} // namespace Aerivo::Flying
