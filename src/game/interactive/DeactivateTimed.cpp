/*
 * Schedules its own switch-off at Start by method name, so the name registered for Deactivate has
 * to match the one given to Invoke.
 */
#include "src/game/interactive/DeactivateTimed.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Interactive::DeactivateTimed, "Aerivo.Interactive.DeactivateTimed") {
    type.Base<Engine::Behaviour>().Field("m_Delay", &Self::m_Delay).Method("Deactivate", &Self::Deactivate);
}

namespace Aerivo::Interactive {

void DeactivateTimed::Start() {
    Invoke("Deactivate", m_Delay);
}

void DeactivateTimed::Deactivate() {
    GetGameObject()->SetActive(false);
}

} // namespace Aerivo::Interactive
