/*
 * Gives a seat's transform, looking it up on the first call and keeping it for later ones.
 */
#include "src/game/moments/MomentPassengerSpawnPosition.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Moments::MomentPassengerSpawnPosition, "Aerivo.Moments.MomentPassengerSpawnPosition") {
    type.Base<Engine::Behaviour>();
}

namespace Aerivo::Moments {

Engine::Transform* MomentPassengerSpawnPosition::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

} // namespace Aerivo::Moments
