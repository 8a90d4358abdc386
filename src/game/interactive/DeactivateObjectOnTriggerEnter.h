#pragma once

#include "engine/core/Behaviour.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Interactive {

// Deactivates its object when the plane touches it.
class DeactivateObjectOnTriggerEnter : public Engine::Behaviour {
protected:
    void OnTriggerEnter2D(Engine::Collider2D* other) override;

private:
    ENGINE_TYPE_ACCESS(DeactivateObjectOnTriggerEnter);
};

} // namespace Aerivo::Interactive
