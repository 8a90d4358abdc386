/*
 * Blends the object's up direction with the offset to its target on each update, by a share of
 * frame time times ease that is held between 0 and 1. Without a target it does nothing.
 */
#include "src/game/LookAtTransformSmooth.h"

#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::LookAtTransformSmooth, "Aerivo.LookAtTransformSmooth") {
    type.Base<Engine::Behaviour>().Field("m_LookAtTransform", &Self::m_LookAtTransform).Field("m_Ease", &Self::m_Ease);
}

namespace Aerivo {

void LookAtTransformSmooth::Update() {
    if (!m_LookAtTransform) return;
    if (!m_Transform) m_Transform = GetTransform();
    const Engine::Vector3 d = m_LookAtTransform->Position() - m_Transform->Position();
    const Engine::Vector3 up = m_Transform->Up();
    const float t = Engine::Mathf::Clamp01(Engine::Time::DeltaTime() * m_Ease);
    // The offset keeps its length, so a distant target turns the object faster: up (0, 1), offset
    // (10, 0) and t 0.1 give (1, 0.9).
    const Engine::Vector3 u = up + (Engine::Vector3(d.x, d.y, 0.0f) - up) * t;
    // A target right on the object gives no direction: the object keeps its turn.
    if (u.SqrMagnitude() > 1e-10f) m_Transform->SetUp(u);
}

} // namespace Aerivo
