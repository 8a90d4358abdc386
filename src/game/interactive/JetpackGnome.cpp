/*
 * Flies the gnome by setting a target angle and a target speed, then steering toward them. Each
 * Update picks who writes the targets: FlyLoop during a loop, otherwise Avoid, with Cruise taking
 * over once m_ResumeNormalFlightAfter has passed. Steer runs last, so it acts on the targets of
 * the same frame, and it alone turns them into rotation, velocity and position. SetState restarts
 * the state clock, which times the loop and also drives the weave of the cruise.
 */
#include "src/game/interactive/JetpackGnome.h"

#include "src/game/flying/PlaneController.h"
#include "src/game/flying/trails/FlightTrailRenderer.h"
#include "src/game/interactive/PlanePath.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"
#include "engine/physics2d/Collider2D.h"

#include <algorithm>
#include <cmath>

ENGINE_TYPE(Aerivo::Interactive::JetpackGnome::JetpackGnomeState, "Aerivo.Interactive.JetpackGnome.JetpackGnomeState") {
    type.Value("Unknown", Self::Unknown).Value("Normal", Self::Normal).Value("Loop", Self::Loop);
}

ENGINE_TYPE(Aerivo::Interactive::JetpackGnome, "Aerivo.Interactive.JetpackGnome") {
    type.Base<Engine::Behaviour>()
        .Field("m_NormalSpeed", &Self::m_NormalSpeed)
        .Field("m_AvoidanceSpeed", &Self::m_AvoidanceSpeed)
        .Field("m_AccelerationResponse", &Self::m_AccelerationResponse)
        .Field("m_DecelerationResponse", &Self::m_DecelerationResponse)
        .Field("m_NormalAngleRange", &Self::m_NormalAngleRange)
        .Field("m_NormalAngleFrequency", &Self::m_NormalAngleFrequency)
        .Field("m_RotationDelay", &Self::m_RotationDelay)
        .Field("m_LoopCount", &Self::m_LoopCount)
        .Field("m_LoopDuration", &Self::m_LoopDuration)
        .Field("m_PlaneLeadTime", &Self::m_PlaneLeadTime)
        .Field("m_ProximityRadius", &Self::m_ProximityRadius)
        .Field("m_Collider", &Self::m_Collider);
}

namespace Aerivo::Interactive {

using Engine::Vector2;
using Engine::Vector3;

Engine::Transform* JetpackGnome::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

Engine::Collider2D* JetpackGnome::Collider() {
    if (!m_Collider) m_Collider = GetComponent<Engine::Collider2D>();
    return m_Collider.Get();
}

Vector2 JetpackGnome::Position() {
    const Vector3 p = Transform()->Position();
    return {p.x, p.y};
}

void JetpackGnome::SetPosition(const Vector2& position) {
    Engine::Transform* transform = Transform();
    transform->SetPosition({position.x, position.y, transform->Position().z});
}

float JetpackGnome::Rotation() {
    return Transform()->EulerAngles().z;
}

void JetpackGnome::SetRotation(float degrees) {
    Transform()->SetEulerAngles({0.0f, 0.0f, degrees});
}

float JetpackGnome::StateTime() const {
    return Engine::Time::Time() - m_StateStartTime;
}

void JetpackGnome::SetState(JetpackGnomeState state) {
    // Setting the present state again must not restart the clock, or repeated taps would prolong a
    // loop.
    if (state == m_State) return;
    const JetpackGnomeState old = m_State;
    // This hook runs while m_State and the state clock still describe the old state;
    // OnStateDidChange runs once both describe the new one.
    OnStateWillChange(old, state);
    m_State = state;
    m_StateStartTime = Engine::Time::Time();
    OnStateDidChange(old, state);
}

void JetpackGnome::OnStateWillChange(JetpackGnomeState oldState, JetpackGnomeState) {
    if (oldState == JetpackGnomeState::Loop) m_TargetSpeed = m_NormalSpeed;
}

void JetpackGnome::OnStateDidChange(JetpackGnomeState, JetpackGnomeState newState) {
    // FlyLoop writes only the angle, so the speed for the whole loop is set here and put back on
    // leaving.
    if (newState == JetpackGnomeState::Loop) m_TargetSpeed = m_AvoidanceSpeed;
}

void JetpackGnome::OnTravelSpawned(Flying::TravelSpawnController*, Flying::TravelSpawnConfig*) {
    Engine::Transform* transform = Transform();
    Engine::Transform* root = transform->Root();
    if (root != transform) transform->SetParent(root, true);
}

void JetpackGnome::PreShift() {
    m_PreShiftPosition = Position();
}

void JetpackGnome::PostShift() {
    Shift(Position() - m_PreShiftPosition);
}

void JetpackGnome::Shift(Vector2 delta) {
    Engine::Transform* transform = Transform();
    transform->SetPosition(transform->Position() + Vector3(delta.x, delta.y, 0.0f));
    if (Flying::Trails::FlightTrailRenderer* trail = m_Trail.Get()) trail->Shift(delta, false);
}

void JetpackGnome::Start() {
    m_Trail = GetComponentInChildren<Flying::Trails::FlightTrailRenderer>(true);
    // A state set before Start, such as a loop from an early tap, is kept.
    if (m_State == JetpackGnomeState::Unknown) SetState(JetpackGnomeState::Normal);
}

void JetpackGnome::Update() {
    if (m_State == JetpackGnomeState::Loop) {
        FlyLoop();
    } else {
        Avoid();
        // Avoid may have just moved this time forward, which keeps Cruise from overwriting the
        // swerve targets in the same frame.
        if (Engine::Time::Time() > m_ResumeNormalFlightAfter) Cruise();
    }
    Steer();
}

void JetpackGnome::Avoid() {
    Flying::PlaneController* plane = Flying::PlaneController::Current();
    if (!plane) return;
    const float now = Engine::Time::Time();
    const Vector2 gnome = Position();
    const Vector2 planePosition = plane->Position();
    // Squared lengths are compared, so a radius of 2 is tested as 4. The path test runs only when
    // the plane is not already within the radius.
    if ((planePosition - gnome).SqrMagnitude() < m_ProximityRadius * m_ProximityRadius ||
        PlanePath::Crosses(*plane, Collider(), m_PlaneLeadTime, Transform()->Position().z, m_RaycastBuffer))
        m_ResumeNormalFlightAfter = now + SwerveHold;
    // A plane last noticed at 10 s keeps the swerve going until 10.05 s, and the direction is
    // worked out anew in each of those frames.
    if (!(now < m_ResumeNormalFlightAfter)) return;

    // Straight away from the nearer of the plane's line of motion and its body.
    const Vector2 line = PlanePath::NearestPointOnLine(planePosition, plane->Velocity(), gnome);
    const Engine::Bounds& bounds = plane->Bounds();
    // Taking the z of the bounds' centre keeps a difference in depth from affecting the closest
    // point.
    const Vector3 onBody = bounds.ClosestPoint({gnome.x, gnome.y, bounds.center.z});
    const Vector2 body(onBody.x, onBody.y);
    const Vector2 nearest = (gnome - line).SqrMagnitude() < (gnome - body).SqrMagnitude() ? line : body;
    const Vector2 away = gnome - nearest;
    // A gnome 3 units straight above the nearest point gets away = (0, 3) and so a target of 90
    // degrees.
    m_TargetAngle = std::atan2(away.y, away.x) * Engine::Mathf::Rad2Deg;
    m_TargetSpeed = m_AvoidanceSpeed;
}

void JetpackGnome::Cruise() {
    m_TargetSpeed = m_NormalSpeed;
    // The weave starts level with the state clock. At a range of 15 and a frequency of 0.375 it
    // peaks at 15 degrees after about 0.67 s and repeats about every 2.67 s. A swerve does not
    // reset the clock, so the weave resumes at its current phase.
    m_TargetAngle = m_NormalAngleRange * std::sin(m_NormalAngleFrequency * StateTime() * 2.0f * Engine::Mathf::PI);
}

void JetpackGnome::FlyLoop() {
    // Two loops in 2 s make 360 degrees a second, or 7.2 in a frame of 0.02 s. They are added to
    // the angle held when the loop began, so it starts from the course then set.
    m_TargetAngle += static_cast<float>(m_LoopCount) * 360.0f / m_LoopDuration * Engine::Time::DeltaTime();
    if (StateTime() > m_LoopDuration) SetState(JetpackGnomeState::Normal);
}

void JetpackGnome::Steer() {
    const float dt = Engine::Time::DeltaTime();
    // m_AngularVelocity carries the turning rate from frame to frame and must persist for the
    // damping to work. The rotation is written before Right() is read below, so the movement
    // follows the new heading.
    SetRotation(Engine::Mathf::SmoothDampAngle(Rotation(), m_TargetAngle, m_AngularVelocity, m_RotationDelay, dt));

    // Never below half the cruising speed.
    const float speed = std::max(m_Velocity.Magnitude(), m_NormalSpeed * 0.5f);
    const float response = m_TargetSpeed - speed > 0.0f ? m_AccelerationResponse : m_DecelerationResponse;
    // From speed 4 toward 12 with a response of 1.5 and 0.02 s, the step is 8 * 0.03, giving 4.24.
    // The clamp keeps a long frame from overshooting the target.
    const float next = speed + (m_TargetSpeed - speed) * Engine::Mathf::Clamp01(response * dt);
    const Vector3 right = Transform()->Right();
    m_Velocity = Vector2(right.x, right.y) * next;
    SetPosition(Position() + m_Velocity * dt);
}

} // namespace Aerivo::Interactive
