#pragma once

#include "engine/core/Behaviour.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Utility {

// Destroys its object `time` seconds of game time after it starts (0: at the end of that frame).
class DestroyTimed : public Engine::Behaviour {
public:
    float time = 0.5f;

protected:
    void Start() override;

private:
    ENGINE_TYPE_ACCESS(DestroyTimed);
};

} // namespace Aerivo::Utility
