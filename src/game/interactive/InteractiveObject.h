#pragma once

#include "src/game/interactive/IInteractiveObjectAction.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

#include <vector>

namespace Engine {
class Transform;
}

namespace Aerivo::Interactive {

// The hub of an interactive object: it runs every action component of its own object, in the order the object
// lists them, and only while the flying scene is in Flying. The list is taken at its first read and kept: actions
// added later never run, destroyed ones are passed over.
class InteractiveObject : public Engine::Behaviour {
public:
    const std::vector<Engine::Ref<IInteractiveObjectAction>>& Actions();
    Engine::Transform* Transform();

    // Each runs every action in list order when the flying scene is in Flying, and nothing otherwise. An action
    // that throws ends the run: the ones behind it do not run and the exception goes on to the caller.
    void ExecuteActions();
    void ExecuteActions(Flying::PlaneController* planeController);
    // The same as ExecuteActions(), gate included (for scene bindings).
    void ForceExecuteActions() { ExecuteActions(); }

    bool InteractiveObjectSeenByPlayer() const { return m_InteractiveObjectSeenByPlayer; }
    void SetInteractiveObjectSeenByPlayer(bool seen) { m_InteractiveObjectSeenByPlayer = seen; }

private:
    ENGINE_TYPE_ACCESS(InteractiveObject);

    template <class Call> void RunActions(Call&& call);

    std::vector<Engine::Ref<IInteractiveObjectAction>> m_Actions;
    bool m_ActionsGathered = false;
    Engine::Ref<Engine::Transform> m_Transform;
    bool m_InteractiveObjectSeenByPlayer = false;
};

} // namespace Aerivo::Interactive
