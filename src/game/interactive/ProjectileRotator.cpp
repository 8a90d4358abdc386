/*
 * Keeps one signed spin speed that a plane contact sets and Update uses up. Each frame first turns
 * the object by the current speed and then shrinks that speed, so the first frame after a hit has
 * the full spin. A new hit overwrites the speed instead of adding to it.
 */
#include "src/game/interactive/ProjectileRotator.h"

#include "src/game/flying/PlaneController.h"
#include "src/game/interactive/PlaneContact.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Interactive::ProjectileRotator, "Aerivo.Interactive.ProjectileRotator") {
    type.Base<Engine::Behaviour>()
        .Field("m_Damper", &Self::m_Damper)
        .Field("m_RotationSpeedMin", &Self::m_RotationSpeedMin)
        .Field("m_RotationSpeedMax", &Self::m_RotationSpeedMax);
}

namespace Aerivo::Interactive {

Engine::Transform* ProjectileRotator::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

void ProjectileRotator::Update() {
    // The speed is per second, so delta time scales it to this frame.
    Transform()->Rotate(Engine::Vector3(0.0f, 0.0f, m_RotationSpeed * Engine::Time::DeltaTime()));
    // The loss is applied once per frame: with the default 0.1, a speed of 10 goes to 9 and then
    // 8.1.
    m_RotationSpeed *= 1.0f - m_Damper;
}

void ProjectileRotator::OnTriggerEnter2D(Engine::Collider2D* other) {
    Flying::PlaneController* plane = PlaneContact::AnyCollider(other);
    if (!plane) return;
    // A plane from the right or straight on spins it clockwise, one from the left counterclockwise.
    if (plane->GetTransform()->Position().x >= Transform()->Position().x)
        m_RotationSpeed = Engine::Random::Range(-m_RotationSpeedMin, -m_RotationSpeedMax);
    else
        m_RotationSpeed = Engine::Random::Range(m_RotationSpeedMin, m_RotationSpeedMax);
}

} // namespace Aerivo::Interactive
