/*
 * Moves its object along x each frame with a velocity that eases toward a share of the plane's
 * base speed, signed by the plane's direction.
 */
#include "src/game/flying/FlyDirectionOfPlane.h"

#include "src/game/flying/PlaneController.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Flying::FlyDirectionOfPlane, "Aerivo.Flying.FlyDirectionOfPlane") {
    type.Base<Engine::Behaviour>().Field("PlaneVelocityPercent", &Self::m_PlaneVelocityPercent);
}

namespace Aerivo::Flying {

void FlyDirectionOfPlane::Update() {
    PlaneController* plane = PlaneController::Current();
    if (!plane) return;
    const float direction = plane->Velocity().x >= 0.0f ? 1.0f : -1.0f;
    const Engine::Vector3 target(plane->BaseFlightSpeed() * m_PlaneVelocityPercent * direction, 0.0f, 0.0f);
    // Closes 1% of the gap per frame: toward a target of 8 from rest, 0.08, then 0.1592.
    m_Velocity += (target - m_Velocity) * VelocityEase;
    Engine::Transform* transform = GetTransform();
    transform->SetPosition(transform->Position() + m_Velocity * Engine::Time::DeltaTime());
}

} // namespace Aerivo::Flying
