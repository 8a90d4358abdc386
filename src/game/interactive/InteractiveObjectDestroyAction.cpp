/*
 * Ends the interactive object when it is started, with or without a plane. Destroy gets the whole
 * game object, so its other components and children go too.
 */
#include "src/game/interactive/InteractiveObjectDestroyAction.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Interactive::InteractiveObjectDestroyAction, "Aerivo.Interactive.InteractiveObjectDestroyAction") {
    type.Base<Engine::Behaviour>();
}

namespace Aerivo::Interactive {

void InteractiveObjectDestroyAction::Execute() {
    Engine::Object::Destroy(GetGameObject());
}

void InteractiveObjectDestroyAction::Execute(Flying::PlaneController*) {
    Execute();
}

} // namespace Aerivo::Interactive
