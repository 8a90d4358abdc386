#pragma once

#include "src/game/interactive/IInteractiveObjectAction.h"

#include "engine/core/Behaviour.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Interactive {

// Destroys its object at the end of the frame, after the other actions of the same start have run.
class InteractiveObjectDestroyAction : public Engine::Behaviour, public IInteractiveObjectAction {
public:
    void Execute() override;
    void Execute(Flying::PlaneController* planeController) override;

private:
    ENGINE_TYPE_ACCESS(InteractiveObjectDestroyAction);
};

} // namespace Aerivo::Interactive
