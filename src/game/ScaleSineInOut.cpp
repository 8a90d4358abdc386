/*
 * Plays a one-shot scale pulse: each frame the phase grows by delta time times the ease, and its
 * sine multiplies the target scale.
 */
#include "src/game/ScaleSineInOut.h"

#include "engine/core/Time.h"
#include "engine/data/Reflect.h"

#include <cmath>

ENGINE_TYPE(Aerivo::ScaleSineInOut, "Aerivo.ScaleSineInOut") {
    type.Base<Engine::Behaviour>().Field("m_ToScale", &Self::m_ToScale).Field("m_Ease", &Self::m_Ease);
}

namespace Aerivo {

void ScaleSineInOut::Update() {
    if (!m_Scaling) return;
    if (!m_Transform) m_Transform = GetTransform();
    m_CurrentValue += Engine::Time::DeltaTime() * m_Ease;
    const float s = std::sin(m_CurrentValue);
    if (s >= 0.0f) {
        m_Transform->SetLocalScale(m_ToScale * s);
    } else {
        // The sine turns negative just past pi; ending on exact zero avoids a small flipped scale.
        m_Transform->SetLocalScale(Engine::Vector3::Zero());
        m_Scaling = false;
    }
}

} // namespace Aerivo
