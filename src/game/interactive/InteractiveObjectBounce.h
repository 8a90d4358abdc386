#pragma once

#include "src/game/interactive/IInteractiveObjectAction.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo {
class BounceScale;
}

namespace Aerivo::Interactive {

// Kicks the object's bounce-scale spring with BounceAmount on every start.
class InteractiveObjectBounce : public Engine::Behaviour, public IInteractiveObjectAction {
public:
    float BounceAmount() const { return m_BounceAmount; }
    void SetBounceAmount(float amount) { m_BounceAmount = amount; }
    // The authored spring, else the one on this object, else the first among its children.
    BounceScale* Bounce();

    void Execute() override;
    void Execute(Flying::PlaneController* planeController) override;

private:
    ENGINE_TYPE_ACCESS(InteractiveObjectBounce);

    float m_BounceAmount = 0.3f;
    Engine::Ref<BounceScale> m_Bounce;
};

} // namespace Aerivo::Interactive
