#pragma once

#include "src/game/interactive/IInteractiveObjectAction.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace Engine {
class Transform;
}
namespace Aerivo {
class BounceScale;
}

namespace Aerivo::Interactive {

// Kicks the object's bounce-scale spring with BounceForce on every start.
class InteractiveObjectActionBounce : public Engine::Behaviour, public IInteractiveObjectAction {
public:
    float BounceForce() const { return m_BounceForce; }
    void SetBounceForce(float force) { m_BounceForce = force; }
    // The authored spring, else the one on this object, else the first among its children.
    BounceScale* Bounce();
    Engine::Transform* Transform();

    void Execute() override;
    void Execute(Flying::PlaneController* planeController) override;

private:
    ENGINE_TYPE_ACCESS(InteractiveObjectActionBounce);

    float m_BounceForce = 0.0f;
    Engine::Ref<BounceScale> m_Bounce;
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo::Interactive
