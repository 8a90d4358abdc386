/*
 * Fires an interactive object's actions on a repeating random timer, with no plane involved. Start
 * launches a single routine that waits once, then loops over drawing a pause, running the hub's
 * actions and sleeping.
 */
#include "src/game/interactive/InteractiveObjectAutoShootActions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/data/Reflect.h"
#include "engine/routine/Seconds.h"

ENGINE_TYPE(Aerivo::Interactive::InteractiveObjectAutoShootActions,
            "Aerivo.Interactive.InteractiveObjectAutoShootActions") {
    type.Base<Engine::Behaviour>()
        .Field("m_DelayMin", &Self::m_DelayMin)
        .Field("m_DelayMax", &Self::m_DelayMax)
        .Field("m_InitialRandomDelayMin", &Self::m_InitialRandomDelayMin)
        .Field("m_InitialRandomDelayMax", &Self::m_InitialRandomDelayMax)
        .Field("m_InteractiveObject", &Self::m_InteractiveObject);
}

namespace Aerivo::Interactive {

Interactive::InteractiveObject* InteractiveObjectAutoShootActions::InteractiveObject() {
    if (!m_InteractiveObject) m_InteractiveObject = GetComponent<Interactive::InteractiveObject>();
    return m_InteractiveObject.Get();
}

void InteractiveObjectAutoShootActions::Start() {
    StartRoutine(Shoot(), "AutoShoot");
}

Engine::Routine InteractiveObjectAutoShootActions::Shoot() {
    const float initialDelay = Engine::Random::Range(m_InitialRandomDelayMin, m_InitialRandomDelayMax);
    co_await Engine::Seconds(initialDelay);
    for (;;) {
        // Drawn before the actions run and read after them, so an action that calls
        // SetCurrentDelay changes the pause that follows.
        m_CurrentDelay = Engine::Random::Range(m_DelayMin, m_DelayMax);
        // Without a hub the pass does nothing, but the loop goes on and looks again next time.
        if (Interactive::InteractiveObject* hub = InteractiveObject()) hub->ExecuteActions();
        co_await Engine::Seconds(m_CurrentDelay);
    }
}

} // namespace Aerivo::Interactive
