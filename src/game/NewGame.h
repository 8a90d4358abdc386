#pragma once

#include "engine/core/Behaviour.h"

namespace Aerivo {

// Placed in a scene, starts a fresh trip when the scene starts.
class NewGame : public Engine::Behaviour {
protected:
    void Start() override;
};

} // namespace Aerivo
