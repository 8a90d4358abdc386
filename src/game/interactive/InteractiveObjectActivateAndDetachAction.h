#pragma once

#include "src/game/interactive/IInteractiveObjectAction.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace Engine {
class GameObject;
}

namespace Aerivo::Interactive {

// Once: activates its target, moves it to the top of the scene (world placement kept) and removes itself.
class InteractiveObjectActivateAndDetachAction : public Engine::Behaviour, public IInteractiveObjectAction {
public:
    Engine::GameObject* Target() const { return m_Target.Get(); }
    void SetTarget(Engine::GameObject* target) { m_Target = target; }

    void Execute() override;
    void Execute(Flying::PlaneController* planeController) override;

private:
    ENGINE_TYPE_ACCESS(InteractiveObjectActivateAndDetachAction);

    Engine::Ref<Engine::GameObject> m_Target;
};

} // namespace Aerivo::Interactive
