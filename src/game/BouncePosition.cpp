/*
 * Springs a transform's local position back to its waking place, one step per frame.
 */
#include "src/game/BouncePosition.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::BouncePosition, "Aerivo.BouncePosition") {
    type.Base<Engine::Behaviour>().Field("m_Damper", &Self::m_Damper).Field("m_ForceStrength", &Self::m_ForceStrength);
}

namespace Aerivo {

void BouncePosition::Awake() {
    m_Transform = GetTransform();
    // Rest and current position start equal, so nothing moves until a kick.
    m_GoToPosition = m_CurrentPosition = m_Transform->LocalPosition();
}

void BouncePosition::Update() {
    // One unit off at rest, the defaults give a velocity of -0.2, then -0.34.
    m_Velocity = m_Velocity * (1.0f - m_Damper) + (m_GoToPosition - m_Transform->LocalPosition()) * m_ForceStrength;
    m_CurrentPosition += m_Velocity;
    m_Transform->SetLocalPosition(m_CurrentPosition);
}

} // namespace Aerivo
