/*
 * Sends an object on a straight course to meet the flown plane, then brakes it to a stop. Being
 * travel-spawned starts a routine that works out one velocity from the plane's position and motion
 * and applies it frame by frame. Movement stays in x and y; depth is left as it was.
 */
#include "src/game/interactive/InteractiveObjectInterceptor.h"

#include "src/game/flying/PlaneController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"
#include "engine/routine/NextFrame.h"

#include <algorithm>

ENGINE_TYPE(Aerivo::Interactive::InteractiveObjectInterceptor, "Aerivo.Interactive.InteractiveObjectInterceptor") {
    type.Base<Engine::Behaviour>()
        .Field("m_InterceptTime", &Self::m_InterceptTime)
        .Field("m_TargetOffset", &Self::m_TargetOffset)
        .Field("m_TargetSpace", &Self::m_TargetSpace);
}

namespace Aerivo::Interactive {

using Engine::Vector2;
using Engine::Vector3;

Engine::Transform* InteractiveObjectInterceptor::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

// Takes the values from a freshly built instance, so the defaults are written down in one place
// only. The running velocity and the trigger state are not touched.
void InteractiveObjectInterceptor::Reset() {
    const InteractiveObjectInterceptor initial;
    m_InterceptTime = initial.m_InterceptTime;
    m_TargetOffset = initial.m_TargetOffset;
    m_TargetSpace = initial.m_TargetSpace;
}

Engine::Transform* InteractiveObjectInterceptor::Target() {
    Flying::PlaneController* plane = Flying::PlaneController::Current();
    if (!plane) return nullptr;
    Engine::Transform* visuals = plane->VisualsTransform();
    return visuals ? visuals : plane->GetTransform();
}

Vector2 InteractiveObjectInterceptor::TargetPosition() {
    Engine::Transform* target = Target();
    // With no target the object aims at itself, which makes the distance to cover zero.
    if (!target) return Position();
    // In Self space the offset turns and scales with the target; otherwise it is added along the
    // world axes.
    const Vector3 aim = m_TargetSpace == Engine::Transform::Space::Self ? target->TransformPoint(m_TargetOffset)
                                                                        : target->Position() + m_TargetOffset;
    return Vector2(aim.x, aim.y);
}

Vector2 InteractiveObjectInterceptor::TargetVelocity() {
    Flying::PlaneController* plane = Flying::PlaneController::Current();
    return plane ? plane->Velocity() : Vector2();
}

Vector2 InteractiveObjectInterceptor::Position() {
    const Vector3 position = Transform()->Position();
    return Vector2(position.x, position.y);
}

void InteractiveObjectInterceptor::SetPosition(const Vector2& position) {
    Engine::Transform* transform = Transform();
    transform->SetPosition(Vector3(position.x, position.y, transform->Position().z));
}

Vector2 InteractiveObjectInterceptor::CalcInterceptVelocity(const Vector2& currentPosition,
                                                            const Vector2& targetPosition,
                                                            const Vector2& targetVelocity, float interceptTime) {
    const float t = std::max(interceptTime, MinInterceptTime);
    // Covers the gap plus the way the target flies in that time. From (0, 0) to a target at (4, 0)
    // moving at (1, 2) with t = 2, the result is (6, 4) / 2 = (3, 2); after two seconds both are
    // at (6, 4).
    return (targetPosition - currentPosition + targetVelocity * t) / t;
}

void InteractiveObjectInterceptor::OnTravelSpawned(Flying::TravelSpawnController*, Flying::TravelSpawnConfig*) {
    Engine::Transform* transform = Transform();
    Engine::Transform* top = transform->Root();
    // Leaves any parents in between, so their movement no longer carries the object; its world
    // position is kept.
    if (top != transform) transform->SetParent(top, true);
    StartRoutine(UpdateAsync());
}

Engine::Routine InteractiveObjectInterceptor::UpdateAsync() {
    // Without a plane there is nothing to aim at.
    if (!Flying::PlaneController::Current()) co_return;
    float remaining = m_InterceptTime;
    // Aimed once, before the loop: a plane that turns later is not followed.
    m_Velocity = CalcInterceptVelocity(Position(), TargetPosition(), TargetVelocity(), m_InterceptTime);
    while (true) {
        const float elapsed = Engine::Time::DeltaTime();
        remaining -= elapsed;
        // Braking scales the speed down each frame. The clamp stops a long frame from giving a
        // negative factor, which would turn the object round.
        if (remaining < 0.0f || m_WasTriggered)
            m_Velocity = m_Velocity * Engine::Mathf::Clamp01(1.0f - BrakeRate * elapsed);
        SetPosition(Position() + m_Velocity * elapsed);
        // Scaling alone may only creep towards zero, so a small speed counts as stopped; comparing
        // squares saves a root.
        if (m_Velocity.SqrMagnitude() < StopSqrSpeed) co_return;
        co_await Engine::NextFrame();
    }
}

void InteractiveObjectInterceptor::PreShift() {
    m_PreShiftPosition = Position();
}

void InteractiveObjectInterceptor::PostShift() {
    Shift(Position() - m_PreShiftPosition);
}

// World space keeps the object's own rotation from turning the delta. The routine reads the
// position afresh each frame, so it flies on from the shifted place at the same velocity.
void InteractiveObjectInterceptor::Shift(Vector2 delta) {
    Transform()->Translate(Vector3(delta.x, delta.y, 0.0f), Engine::Transform::Space::World);
}

} // namespace Aerivo::Interactive
