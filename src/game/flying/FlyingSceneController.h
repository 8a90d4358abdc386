#pragma once

#include "src/game/SceneController.h"

namespace Aerivo::Flying {

// The flying scene's root controller. There is one, reached through Current while it is enabled; the world
// shifts the shiftable objects below it. Its states and the flight's steps come with the flight.
class FlyingSceneController : public SceneController {
public:
    static FlyingSceneController* Current();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Aerivo::Flying
