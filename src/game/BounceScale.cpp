/*
 * Advances a scale spring one step per update. Bounce, the setters and NormalizeBounce change just
 * the stored velocity and scale, and Update carries the result to the transform that Awake cached.
 */
#include "src/game/BounceScale.h"

#include "engine/data/Reflect.h"

#include <cmath>

ENGINE_TYPE(Aerivo::BounceScale, "Aerivo.BounceScale") {
    type.Base<Engine::Behaviour>()
        .Field("m_BounceVector", &Self::m_BounceVector)
        .Field("m_Damper", &Self::m_Damper)
        .Field("m_ForceStrength", &Self::m_ForceStrength)
        .Field("m_GoToScale", &Self::m_GoToScale);
}

namespace Aerivo {

void BounceScale::Bounce(float force) {
    m_Velocity += m_BounceVector.Normalized() * force;
}

void BounceScale::NormalizeBounce() {
    m_Velocity = Engine::Vector3::Zero();
    m_CurrentScale = Engine::Vector3::One();
}

void BounceScale::Awake() {
    m_Transform = GetTransform();
    m_CurrentScale = m_Transform->LocalScale();
}

void BounceScale::Update() {
    // The pull is measured from the shown scale, not from m_CurrentScale, which can go below zero.
    // With the default settings, a shown scale of 1.5 at zero velocity gives a velocity of -0.1.
    m_Velocity = m_Velocity * (1.0f - m_Damper) + (m_GoToScale - m_Transform->LocalScale()) * m_ForceStrength;
    m_CurrentScale += m_Velocity;
    m_Transform->SetLocalScale({std::fabs(m_CurrentScale.x), std::fabs(m_CurrentScale.y), 1.0f});
}

} // namespace Aerivo
