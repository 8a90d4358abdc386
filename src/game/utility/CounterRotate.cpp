/*
 * Overwrites the world rotation in the late update, so a turn applied earlier in the frame does
 * not last.
 */
#include "src/game/utility/CounterRotate.h"

#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Utility::CounterRotate, "Aerivo.Utility.CounterRotate") {
    type.Base<Engine::Behaviour>();
}

namespace Aerivo::Utility {

void CounterRotate::LateUpdate() {
    GetTransform()->SetRotation(Engine::Quaternion::Identity());
}

} // namespace Aerivo::Utility
