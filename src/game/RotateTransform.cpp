/*
 * Spins the object about its own z axis. Start draws a target speed, and Update eases the current
 * speed toward it, or toward zero while rotation is off, before turning the object by that speed
 * times the frame time.
 */
#include "src/game/RotateTransform.h"

#include "src/game/flying/PlaneController.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"

#include <cmath>

ENGINE_TYPE(Aerivo::RotateTransform, "Aerivo.RotateTransform") {
    type.Base<Engine::Behaviour>()
        .Field("m_MinRotationSpeed", &Self::m_MinRotationSpeed)
        .Field("m_MaxRotationSpeed", &Self::m_MaxRotationSpeed)
        .Field("m_RandomRotationDirection", &Self::m_RandomRotationDirection)
        .Field("m_GoToRotationSpeedEase", &Self::m_GoToRotationSpeedEase)
        .Field("m_Rotate", &Self::m_Rotate)
        .Field("m_RotateRelativeToPlaneDirection", &Self::m_RotateRelativeToPlaneDirection);
}

namespace Aerivo {

void RotateTransform::Start() {
    m_RotationSpeed = Engine::Random::Range(m_MinRotationSpeed, m_MaxRotationSpeed);
    // Gives either direction about an even chance.
    if (m_RandomRotationDirection) m_RotationSpeed *= Engine::Random::Value() > 0.5f ? 1.0f : -1.0f;
}

void RotateTransform::Update() {
    if (m_Rotate) {
        float target = m_RotationSpeed;
        if (m_RotateRelativeToPlaneDirection) {
            Flying::PlaneController* plane = Flying::PlaneController::Current();
            // Without a plane the object holds still for the frame but keeps its current speed.
            if (!plane) return;
            // A plane moving toward negative x gives a positive spin; one moving the other way or
            // standing still gives a negative spin.
            target = std::fabs(m_RotationSpeed) * (plane->ActualVelocity().x < 0.0f ? 1.0f : -1.0f);
            m_RotationSpeed = target;
        }
        // The ease is a share per frame: at 0.1, a target of 100 is approached from rest as 10,
        // then 19.
        m_CurrentRotationSpeed += (target - m_CurrentRotationSpeed) * m_GoToRotationSpeedEase;
    } else {
        // The same easing with a target of zero, so the spin runs down gradually.
        m_CurrentRotationSpeed -= m_CurrentRotationSpeed * m_GoToRotationSpeedEase;
    }
    if (!m_Transform) m_Transform = GetTransform();
    m_Transform->Rotate({0.0f, 0.0f, m_CurrentRotationSpeed * Engine::Time::DeltaTime()},
                        Engine::Transform::Space::Self);
}

} // namespace Aerivo
