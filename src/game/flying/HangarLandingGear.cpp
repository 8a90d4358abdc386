/*
 * Mirrors a gear part in depth from a flip flag and registers the behaviour for reflection.
 */
#include "src/game/flying/HangarLandingGear.h"

#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

#include <cmath>

ENGINE_TYPE(Aerivo::Flying::HangarLandingGear, "Aerivo.Flying.HangarLandingGear") {
    type.Base<Engine::Behaviour>();
}

namespace Aerivo::Flying {

void HangarLandingGear::UpdatePosition(bool isPlaneFlipped) {
    Engine::Transform* transform = GetTransform();
    Engine::Vector3 local = transform->LocalPosition();
    // Only the flag decides the sign, so repeated calls agree: 0.5 flipped gives -0.5, and flipped
    // again still -0.5.
    local.z = isPlaneFlipped ? -std::abs(local.z) : std::abs(local.z);
    transform->SetLocalPosition(local);
}

} // namespace Aerivo::Flying
