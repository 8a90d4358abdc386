#pragma once

#include "engine/core/Behaviour.h"

namespace Aerivo::Flying {

// The flying scene's root controller. There is one, reached through Current while it is enabled; what lives only
// as long as the flying scene (the buff controller) is parented under it. Its state machine and the flight's
// steps come with the flying scene.
class FlyingSceneController : public Engine::Behaviour {
public:
    static FlyingSceneController* Current();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Aerivo::Flying
