/*
 * Moves the object by its velocity each frame, then works out the velocity for the next frame. The
 * acceleration is a pull toward the start position or, once the object is pushed to the
 * background, a steady drift. A plane entering the trigger sets the velocity anew and may switch
 * to that second state, which nothing here undoes.
 */
#include "src/game/FlyingObjectSpringPositionAnchor.h"

#include "src/game/flying/PlaneController.h"
#include "src/touch/TouchArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/physics2d/Collider2D.h"

ENGINE_TYPE(Aerivo::FlyingObjectSpringPositionAnchor, "Aerivo.FlyingObjectSpringPositionAnchor") {
    type.Base<Engine::Behaviour>()
        .Field("m_PushToBackgroundOnCollide", &Self::m_PushToBackgroundOnCollide)
        .Field("m_PlaneForceTransferOnCollide", &Self::m_PlaneForceTransferOnCollide)
        .Field("m_Damper", &Self::m_Damper);
}

namespace Aerivo {

void FlyingObjectSpringPositionAnchor::Start() {
    m_Transform = GetTransform();
    m_OriginalPosition = m_Transform->LocalPosition();
}

void FlyingObjectSpringPositionAnchor::Update() {
    const float dt = Engine::Time::DeltaTime();
    m_Transform->SetLocalPosition(m_Transform->LocalPosition() + m_Velocity * dt);
    Engine::Vector3 a;
    // The drift rises at a constant rate and goes deeper until world z reaches 2. With the default
    // damper of 0.1 the upward velocity settles at 6.3, where (6.3 + 0.7) * 0.9 gives 6.3 again.
    if (m_PushedToBackground)
        a = Engine::Vector3(0.0f, 0.7f, m_Transform->Position().z < 2.0f ? 1.0f : 0.0f);
    else
        a = (m_OriginalPosition - m_Transform->LocalPosition()) * dt;
    m_Velocity = (m_Velocity + a) * (1.0f - m_Damper);
}

void FlyingObjectSpringPositionAnchor::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (!other) return;
    Flying::PlaneController* plane = other->GetComponentInParent<Flying::PlaneController>();
    if (!plane) return;
    const Engine::Vector2 push = plane->ActualVelocity() * m_PlaneForceTransferOnCollide;
    // The push replaces the old velocity instead of adding to it: a plane speed of 10 along x
    // gives 2 at the default transfer of 0.2.
    m_Velocity = {push.x, push.y, 0.0f};
    if (!m_PushToBackgroundOnCollide) return;
    m_PushedToBackground = true;
    if (auto* collider = GetComponent<Engine::Collider2D>()) collider->SetEnabled(false);
    if (auto* touchArea = GetComponent<PelkTouch::TouchArea>()) touchArea->SetEnabled(false);
    // Added after the push was stored, so the sideways knock is kept along with the move into
    // depth.
    m_Velocity += Engine::Vector3(0.0f, 0.0f, 1.0f);
}

} // namespace Aerivo
