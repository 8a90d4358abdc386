#pragma once

#include "engine/core/Behaviour.h"

namespace Aerivo::Utility {

// Turns with the plane: every frame, while there is one, its world rotation is the plane's.
class RotateWithPlane : public Engine::Behaviour {
protected:
    void Update() override;
};

} // namespace Aerivo::Utility
