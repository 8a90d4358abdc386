/*
 * Gives the marker's transform, found on the first call and then kept; the photo viewer collects
 * these markers to tilt its cards.
 */
#include "src/game/moments/MomentPhotoPositionAndRotation.h"

#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Moments::MomentPhotoPositionAndRotation, "Aerivo.Moments.MomentPhotoPositionAndRotation") {
    type.Base<Engine::Behaviour>();
}

namespace Aerivo::Moments {

Engine::Transform* MomentPhotoPositionAndRotation::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

} // namespace Aerivo::Moments
