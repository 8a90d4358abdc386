#pragma once

#include "engine/core/Behaviour.h"

namespace Aerivo::Interactive {

// Saves the moment of the object's own moment trigger, when it has one, as any 2D trigger contact begins.
class SaveMomentOnTrigger : public Engine::Behaviour {
protected:
    void OnTriggerEnter2D(Engine::Collider2D* other) override;
};

} // namespace Aerivo::Interactive
