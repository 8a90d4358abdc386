/*
 * Simulates a swaying descent by adding up accelerations by hand in Update, without handing the
 * motion to a physics body. Each frame Avoid gets the first say: if the plane is on course to hit,
 * its push takes the place of gravity. Sway and damping then shape m_Velocity, which moves the
 * gnome and also feeds m_AngularVelocity, so the tilt follows the motion. OnTap replaces the
 * velocity outright, and the following updates wear the hop down again.
 */
#include "src/game/interactive/ParachutingGnome.h"

#include "src/game/flying/PlaneController.h"
#include "src/game/interactive/PlanePath.h"
#include "src/game/terrain/WorldController.h"
#include "src/utils/MathUtil.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"

#include <algorithm>
#include <cmath>

ENGINE_TYPE(Aerivo::Interactive::ParachutingGnome, "Aerivo.Interactive.ParachutingGnome") {
    type.Base<Engine::Behaviour>()
        .Field("m_MaxFallSpeed", &Self::m_MaxFallSpeed)
        .Field("m_VelocityDampScale", &Self::m_VelocityDampScale)
        .Field("m_GravityRotationScale", &Self::m_GravityRotationScale)
        .Field("m_GravityRotationDampScale", &Self::m_GravityRotationDampScale)
        .Field("m_DodgeVelocity", &Self::m_DodgeVelocity)
        .Field("m_DodgeScale", &Self::m_DodgeScale)
        .Field("m_LateralRotationScale", &Self::m_LateralRotationScale)
        .Field("m_LateralMovementFrequency", &Self::m_LateralMovementFrequency)
        .Field("m_LateralMovementScale", &Self::m_LateralMovementScale)
        .Field("m_PlaneLeadTime", &Self::m_PlaneLeadTime)
        .Field("m_Collider", &Self::m_Collider);
}

namespace Aerivo::Interactive {

using Engine::Vector2;
using Engine::Vector3;

Engine::Transform* ParachutingGnome::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

Engine::Collider2D* ParachutingGnome::Collider() {
    if (!m_Collider) m_Collider = GetComponent<Engine::Collider2D>();
    return m_Collider.Get();
}

Vector2 ParachutingGnome::Position() {
    const Vector3 p = Transform()->Position();
    return {p.x, p.y};
}

void ParachutingGnome::SetPosition(const Vector2& position) {
    Engine::Transform* transform = Transform();
    transform->SetPosition({position.x, position.y, transform->Position().z});
}

float ParachutingGnome::Rotation() {
    return Transform()->EulerAngles().z;
}

void ParachutingGnome::SetRotation(float degrees) {
    Transform()->SetEulerAngles({0.0f, 0.0f, degrees});
}

void ParachutingGnome::OnTravelSpawned(Flying::TravelSpawnController*, Flying::TravelSpawnConfig*) {
    Engine::Transform* transform = Transform();
    Engine::Transform* root = transform->Root();
    if (root != transform) transform->SetParent(root, true);
}

void ParachutingGnome::OnTap() {
    Flying::PlaneController* plane = Flying::PlaneController::Current();
    if (!plane) return;
    // Only the side matters, not the distance: a gnome at x 12 with the plane at x 10 gets (5, 5)
    // by default, and at x 8 it gets (-5, 5).
    const float away = Engine::Mathf::Sign(Position().x - plane->Position().x);
    m_Velocity = {away * m_DodgeVelocity.x, m_DodgeVelocity.y};
}

void ParachutingGnome::Start() {
    // The sway counts its phase from here, so each gnome begins its swing at zero whenever it
    // appears.
    m_StartTime = Engine::Time::Time();
}

// Tests the path first and changes the velocity only on a crossing. The result tells Update
// whether to leave gravity out for this frame.
bool ParachutingGnome::Avoid(float dt) {
    Flying::PlaneController* plane = Flying::PlaneController::Current();
    if (!plane || !PlanePath::Crosses(*plane, Collider(), m_PlaneLeadTime, Transform()->Position().z, m_RaycastBuffer))
        return false;
    const Vector2 gnome = Position();
    // The offset runs from the closest point of the plane's flight line to the gnome, so the push
    // is square to the path and not directly away from the plane. By default it is 0.25 per second
    // at distance 2 and 1 per second at distance 0.5. The lower limit of 0.001 keeps the division
    // finite for a gnome right on the line, where the offset and so the push are zero.
    const Vector2 off = gnome - PlanePath::NearestPointOnLine(plane->Position(), plane->Velocity(), gnome);
    // Away from the path, as 1 / distance.
    m_Velocity += off / std::max(off.SqrMagnitude(), 0.001f) * (m_DodgeScale * dt);
    return true;
}

void ParachutingGnome::Update() {
    const float dt = Engine::Time::DeltaTime();
    const float now = Engine::Time::Time();
    // The fall limit applies only on this branch; an avoiding push may drive the gnome down
    // faster.
    if (!Avoid(dt)) m_Velocity.y = std::max(-m_MaxFallSpeed, m_Velocity.y + Engine::Physics2D::Gravity().y * dt);
    // At the default frequency of 0.125 one full sway takes 8 seconds.
    m_Velocity.x += m_LateralMovementScale *
                    std::sin(m_LateralMovementFrequency * (now - m_StartTime) * 2.0f * Engine::Mathf::PI) * dt;
    m_Velocity *= 1.0f - dt * m_VelocityDampScale;
    SetPosition(Position() + m_Velocity * dt);

    // Drifting right swings the gnome clockwise; the pull back to upright grows with the tilt.
    m_AngularVelocity -= m_Velocity.x * m_LateralRotationScale * dt;
    const Vector3 up = Transform()->Up();
    // Positive when the gnome leans clockwise, which turns it back counter-clockwise. A lean of 10
    // degrees adds 1 degree per second at the default scale of 0.1.
    m_AngularVelocity += std::atan2(up.x, up.y) * Engine::Mathf::Rad2Deg * m_GravityRotationScale;
    // The clamp stops a very long frame from making the factor negative, which would reverse the
    // spin.
    m_AngularVelocity *= Engine::Mathf::Clamp01(1.0f - dt * m_GravityRotationDampScale);
    // The angle has to be signed before it is limited: a lean of -10 degrees read back as 350
    // would otherwise be cut to +25.
    SetRotation(Engine::Mathf::Clamp(PelkUtils::MathUtil::WrappedAngle(Rotation() + m_AngularVelocity * dt), -MaxTilt,
                                     MaxTilt));

    Terrain::WorldController* world = Terrain::WorldController::Current();
    const float ground = world ? world->GroundLevel() : 0.0f;
    const float ceiling = world ? world->MaxAltitude() + 10.0f : 110.0f;
    const float height = Position().y - ground;
    // Height counts from the ground, and the upper limit lies 10 above the world's maximum
    // altitude. Without a world the gnome lives between 0 and 110.
    if (height < 0.0f || height > ceiling) Engine::Object::Destroy(GetGameObject());
}

} // namespace Aerivo::Interactive
