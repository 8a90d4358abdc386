/*
 * Contacts add to one signed spin speed, and Update turns the object by it and damps it every
 * frame. Plane triggers and manual collisions both go through AddSpin, which picks the direction
 * from where the other object is and how it moves, then limits the total.
 */
#include "src/game/interactive/InteractiveObjectRotateOnCollision.h"

#include "src/game/flying/PlaneController.h"
#include "src/game/interactive/PlaneContact.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"
#include "engine/physics2d/Collider2D.h"

#include <cmath>

ENGINE_TYPE(Aerivo::Interactive::InteractiveObjectRotateOnCollision,
            "Aerivo.Interactive.InteractiveObjectRotateOnCollision") {
    type.Base<Engine::Behaviour>()
        .Field("m_MaxRotationSpeed", &Self::m_MaxRotationSpeed)
        .Field("m_PlaneVelocityMultiplier", &Self::m_PlaneVelocityMultiplier)
        .Field("m_Damper", &Self::m_Damper);
}

namespace Aerivo::Interactive {

Engine::Transform* InteractiveObjectRotateOnCollision::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

bool InteractiveObjectRotateOnCollision::IsRotating() const {
    // The sign is ignored and the limit itself does not count: 20 is not rotating, -21 is.
    return std::abs(m_CurrentRotationSpeed) > RotatingThreshold;
}

void InteractiveObjectRotateOnCollision::ManualCollision(Engine::Collider2D* col, const Engine::Vector3& velocity) {
    if (!col) return;
    AddSpin(col->GetTransform()->Position(), velocity);
}

void InteractiveObjectRotateOnCollision::AddSpin(const Engine::Vector3& otherPosition,
                                                 const Engine::Vector3& velocity) {
    Engine::Vector3 r = otherPosition - Transform()->Position();
    r.z = 0.0f;
    // The sign tells on which side the motion passes the centre. With r = (1, 0) and velocity (0,
    // 3) it is 1 × 3 - 0 × 0 = 3, so counterclockwise.
    const float cross = Engine::Vector3::Cross(r, velocity).z;
    // A hit straight through the centre counts as clockwise.
    const float sense = cross > 0.0f ? 1.0f : -1.0f;
    // The distance from the centre does not scale the push: speed 3 with multiplier 5 adds 15 at
    // any distance. Opposite hits cancel out.
    m_CurrentRotationSpeed += sense * velocity.Magnitude() * m_PlaneVelocityMultiplier;
    if (std::abs(m_CurrentRotationSpeed) > m_MaxRotationSpeed)
        m_CurrentRotationSpeed = std::copysign(m_MaxRotationSpeed, m_CurrentRotationSpeed);
}

void InteractiveObjectRotateOnCollision::Update() {
    const float dt = Engine::Time::DeltaTime();
    Transform()->Rotate(Engine::Vector3(0.0f, 0.0f, m_CurrentRotationSpeed * dt));
    // Takes off a share of the speed: 100 with damper 2 and a frame of 0.02 s drops to 96. With
    // damper 0 the spin never fades here.
    m_CurrentRotationSpeed -= m_CurrentRotationSpeed * m_Damper * dt;
}

void InteractiveObjectRotateOnCollision::OnTriggerEnter2D(Engine::Collider2D* other) {
    Flying::PlaneController* plane = PlaneContact::AnyCollider(other);
    if (!plane) return;
    const Engine::Vector2 velocity = plane->ActualVelocity();
    AddSpin(plane->GetTransform()->Position(), Engine::Vector3(velocity.x, velocity.y, 0.0f));
}

} // namespace Aerivo::Interactive
