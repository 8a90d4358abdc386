/*
 * Launches the bubble on the same object whenever it is enabled. The bubble is turned first and
 * its up axis is read afterwards, so the random angle sets both how it is tilted and where it
 * flies.
 */
#include "src/game/interactive/ShootBubbleOnEnable.h"

#include "src/game/flying/PlaneController.h"
#include "src/game/interactive/BubblePlaneController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Interactive::ShootBubbleOnEnable, "Aerivo.Interactive.ShootBubbleOnEnable") {
    type.Base<Engine::Behaviour>()
        .Field("m_MinShootForce", &Self::m_MinShootForce)
        .Field("m_MaxShootForce", &Self::m_MaxShootForce)
        .Field("m_MaximunShootAngle", &Self::m_MaximunShootAngle)
        .Field("m_AddPlaneVelocity", &Self::m_AddPlaneVelocity);
}

namespace Aerivo::Interactive {

BubblePlaneController* ShootBubbleOnEnable::Bubble() {
    if (!m_BubblePlaneController) m_BubblePlaneController = GetComponent<BubblePlaneController>();
    // The cast holds because the lookup above stores nothing but a BubblePlaneController.
    return static_cast<BubblePlaneController*>(m_BubblePlaneController.Get());
}

void ShootBubbleOnEnable::OnEnable() {
    BubblePlaneController* bubble = Bubble();
    if (!bubble) return;
    Engine::Transform* transform = bubble->Transform();
    const float angle = Engine::Random::Range(-m_MaximunShootAngle, m_MaximunShootAngle);
    // The turn is added to the rotation the bubble already has.
    transform->Rotate(Engine::Vector3(0.0f, 0.0f, 1.0f), angle);
    const float force = Engine::Random::Range(m_MinShootForce, m_MaxShootForce);
    Engine::Vector3 v = transform->Up() * force;
    // Only the plane's sideways speed is added: a shot of (1, 3) with the plane at x speed 4
    // launches at (5, 3).
    if (m_AddPlaneVelocity)
        if (Flying::PlaneController* plane = Flying::PlaneController::Current()) v.x += plane->Velocity().x;
    bubble->Launch({v.x, v.y});
}

} // namespace Aerivo::Interactive
