/*
 * Steers a companion that joins the plane, keeps station below it for a while and then leaves for
 * good. OnTravelSpawned sets the first heading and starts the clock; each Update turns the body
 * toward its velocity, lets Track change that velocity, then moves and bobs. Track has two phases,
 * pursuit and departure, and m_IsDoneTracking makes the change one-way. Velocity is the shared
 * state: Face reads what Track left in the previous frame, and Track reads the facing that Face
 * has just set.
 */
#include "src/game/interactive/Parker.h"

#include "src/game/flying/PlaneController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"

#include <algorithm>
#include <cmath>

ENGINE_TYPE(Aerivo::Interactive::Parker, "Aerivo.Interactive.Parker") {
    type.Base<Engine::Behaviour>()
        .Field("m_FlipTransform", &Self::m_FlipTransform)
        .Field("m_InterceptTime", &Self::m_InterceptTime)
        .Field("m_FollowingTime", &Self::m_FollowingTime)
        .Field("m_BobTransform", &Self::m_BobTransform);
}

namespace Aerivo::Interactive {

using Engine::Vector2;
using Engine::Vector3;

namespace {

// A zero vector gives 0 degrees, so a Parker at rest turns to face right.
float Degrees(const Vector2& v) {
    return std::atan2(v.y, v.x) * Engine::Mathf::Rad2Deg;
}

} // namespace

Engine::Transform* Parker::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

Vector2 Parker::Position() {
    const Vector3 p = Transform()->Position();
    return {p.x, p.y};
}

void Parker::SetPosition(const Vector2& position) {
    Engine::Transform* transform = Transform();
    transform->SetPosition({position.x, position.y, transform->Position().z});
}

float Parker::Rotation() {
    return Transform()->EulerAngles().z;
}

void Parker::SetRotation(float degrees) {
    Transform()->SetEulerAngles({0.0f, 0.0f, degrees});
}

Flying::PlaneController* Parker::Target() const {
    return Flying::PlaneController::Current();
}

Vector2 Parker::TargetVelocity() const {
    Flying::PlaneController* plane = Target();
    return plane ? plane->Velocity() : Vector2::Zero();
}

// Without a plane the station is a point 3 units ahead along Parker's own right axis. The height
// limit applies in both cases.
Vector2 Parker::TargetPosition() {
    Flying::PlaneController* plane = Target();
    const Vector3 station = plane ? plane->Transform()->Position() - Vector3(0.0f, StationDepth, 0.0f)
                                  : Transform()->TransformPoint({3.0f, 0.0f, 0.0f});
    return {station.x, std::max(station.y, MinStationHeight)};
}

void Parker::OnTravelSpawned(Flying::TravelSpawnController*, Flying::TravelSpawnConfig*) {
    // Points at where the station will be after m_InterceptTime if the plane holds its present
    // velocity.
    SetRotation(Degrees(TargetPosition() + TargetVelocity() * m_InterceptTime - Position()));
    m_StartTime = Engine::Time::Time();
}

void Parker::Update() {
    const float dt = Engine::Time::DeltaTime();
    Face(dt);
    // Without a plane the velocity is left untouched, drag included, so Parker glides on at
    // constant speed.
    if (Flying::PlaneController* plane = Target()) Track(*plane, dt);
    SetPosition(Position() + m_Velocity * dt);
    if (Engine::Transform* bob = m_BobTransform.Get()) {
        const Vector3 local = bob->LocalPosition();
        // One bob per second, 0.125 up and down. It overwrites the child's local y, so an offset
        // set there is lost.
        const float y = 0.125f * std::sin((Engine::Time::Time() - m_StartTime) * 2.0f * Engine::Mathf::PI);
        bob->SetLocalPosition({local.x, y, local.z});
    }
}

void Parker::Face(float dt) {
    // m_AngularVelocity carries the smoothing state from one frame to the next and must not be
    // reset in between.
    SetRotation(Engine::Mathf::SmoothDampAngle(Rotation(), Degrees(m_Velocity), m_AngularVelocity, 1.0f, dt));
    // Once the heading points left the rotated body would be upside down; mirroring its local y
    // sets it upright again.
    if (Engine::Transform* flip = m_FlipTransform.Get())
        flip->SetLocalScale(Transform()->Right().x < 0.0f ? Vector3(1.0f, -1.0f, 1.0f) : Vector3(1.0f, 1.0f, 1.0f));
}

void Parker::Track(Flying::PlaneController& plane, float dt) {
    const float facing = Engine::Mathf::Sign(Transform()->Right().x);
    const Vector3 planeRight = plane.Transform()->Right();
    const float planeFacing = Engine::Mathf::Sign(planeRight.x);
    // Pursuit ends when the time is up or as soon as Parker and the plane face opposite ways, and
    // it does not resume if they line up again.
    const bool tracking = !m_IsDoneTracking && Engine::Time::Time() - m_StartTime < m_InterceptTime + m_FollowingTime;
    if (tracking && facing == planeFacing) {
        Vector2 d = TargetPosition() - Position();
        const float distance = d.Magnitude();
        // The pull is full from 2 units away and fades inside that, so it is 15 at distance 1,
        // which softens the arrival.
        const float k = 30.0f * Engine::Mathf::Clamp01(distance / 2.0f);
        // Aim where the station will be by the time Parker covers the distance at the speed it is about to have.
        const float speed = (m_Velocity + d * (dt * k)).Magnitude();
        // From rest at distance 10 with a 0.02 second frame the speed will be 6, so the aim leads
        // by about 1.7 seconds of plane travel. At zero speed the division is skipped and the aim
        // stays on the station itself.
        if (speed > 0.0f) d = TargetPosition() + TargetVelocity() * (distance / speed) - Position();
        m_Velocity += d * (dt * k);
    } else {
        m_IsDoneTracking = true;
        // The floor of 5 makes sure that even a resting Parker gets away. The factor 0.7071 on
        // both axes keeps the diagonal goal at this same length.
        const float speed = std::max(5.0f, m_Velocity.Magnitude());
        // Diagonally away the way Parker faces (down when the plane climbs, else up); across a turn-about, level.
        const Vector2 goal = facing == planeFacing
                                 ? Vector2(facing, Engine::Mathf::Sign(-planeRight.y)) * (speed * 0.7071f)
                                 : Vector2(facing, 0.0f) * speed;
        m_Velocity += (goal - m_Velocity) * (dt * 30.0f);
    }
    // Drag acts in both phases, so the speed reached stays below the goal: with 0.02 second frames
    // a departing Parker settles at about 3.5 for a goal of 5.
    m_Velocity *= 1.0f - 10.0f * dt;
}

} // namespace Aerivo::Interactive
