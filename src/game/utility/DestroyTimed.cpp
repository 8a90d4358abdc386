/*
 * Schedules the destruction of the whole object, not just this component, once, when the component
 * starts.
 */
#include "src/game/utility/DestroyTimed.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Utility::DestroyTimed, "Aerivo.Utility.DestroyTimed") {
    type.Base<Engine::Behaviour>().Field("time", &Self::time);
}

namespace Aerivo::Utility {

void DestroyTimed::Start() {
    Destroy(GetGameObject(), time);
}

} // namespace Aerivo::Utility
