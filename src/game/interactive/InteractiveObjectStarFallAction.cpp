/*
 * Runs the star through a launch, a fall and a regrowth, each start beginning the sequence anew.
 * Execute spawns the burst, stops what is under way and starts Update_Fall; that routine
 * integrates m_Velocity into the position frame by frame and, on ending, starts Update_Reset.
 * Start must have stored m_OriginalPosition by then, since the regrowth puts the star back there.
 * At most one of the two routines is meant to drive the transform at a time, which is why a
 * restart goes through ResetStar first.
 */
#include "src/game/interactive/InteractiveObjectStarFallAction.h"

#include "src/game/flying/PlaneController.h"
#include "src/game/flying/trails/FlightTrailRenderer.h"
#include "src/touch/TouchArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/NextFrame.h"

ENGINE_TYPE(Aerivo::Interactive::InteractiveObjectStarFallAction,
            "Aerivo.Interactive.InteractiveObjectStarFallAction") {
    type.Base<Engine::Behaviour>()
        .Field("m_ResetTime", &Self::m_ResetTime)
        .Field("m_GravityScale", &Self::m_GravityScale)
        .Field("m_PlaneVelocityTransferPercent", &Self::m_PlaneVelocityTransferPercent)
        .Field("m_ImpactParticlePrefab", &Self::m_ImpactParticlePrefab)
        .Field("m_ParticleColor", &Self::m_ParticleColor)
        .Field("m_Trail", &Self::m_Trail);
}

namespace Aerivo::Interactive {

namespace {
constexpr const char* FallRoutine = "Update_Fall";
constexpr const char* ResetRoutine = "Update_Reset";
} // namespace

Engine::Transform* InteractiveObjectStarFallAction::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

PelkTouch::TouchArea* InteractiveObjectStarFallAction::TouchArea() {
    if (!m_TouchArea) m_TouchArea = GetComponent<PelkTouch::TouchArea>();
    return m_TouchArea.Get();
}

Engine::Collider2D* InteractiveObjectStarFallAction::Collider() {
    if (!m_Collider) m_Collider = GetComponent<Engine::Collider2D>();
    return m_Collider.Get();
}

Flying::Trails::FlightTrailRenderer* InteractiveObjectStarFallAction::Trail() {
    if (!m_Trail) m_Trail = GetComponent<Flying::Trails::FlightTrailRenderer>();
    return m_Trail.Get();
}

void InteractiveObjectStarFallAction::ClearTrail() {
    if (Flying::Trails::FlightTrailRenderer* trail = Trail()) trail->Clear();
}

// The place held at this moment is where each later regrowth happens, unless SetOriginalPosition
// replaces it.
void InteractiveObjectStarFallAction::Start() {
    m_OriginalPosition = Transform()->Position();
    ClearTrail();
}

void InteractiveObjectStarFallAction::Execute() {
    if (m_ImpactParticlePrefab) {
        Engine::GameObject* burst = Engine::Object::Instantiate(m_ImpactParticlePrefab.get(), Transform()->Position(),
                                                                Engine::Quaternion::Identity());
        if (auto* particles = burst->GetComponentInChildren<Engine::ParticleSystem>(true))
            particles->Main().startColor = m_ParticleColor;
    }
    // Must come before StartRoutine, because it stops all routines and would end the new fall too.
    // It does not move the star, so a start in mid-fall launches again from where the star is.
    ResetStar();
    StartRoutine(Update_Fall(), FallRoutine);
}

void InteractiveObjectStarFallAction::Execute(Flying::PlaneController*) {
    Execute();
}

void InteractiveObjectStarFallAction::ResetStar() {
    Transform()->SetLocalScale(Engine::Vector3::One());
    StopAllRoutines();
}

Engine::Routine InteractiveObjectStarFallAction::Update_Fall() {
    Engine::Vector3 planeShare;
    if (Flying::PlaneController* plane = Flying::PlaneController::Current())
        planeShare = Engine::Vector3(plane->ActualVelocity()) * m_PlaneVelocityTransferPercent;
    // Sets the velocity afresh, so nothing carries over from an earlier fall. With a plane moving
    // at (10, 0) and a transfer of 2.43, the launch is (24.3, 4).
    m_Velocity = planeShare + Engine::Vector3(0.0f, LaunchUpSpeed, 0.0f);
    float elapsed = 0.0f;
    // Ends on time or on reaching world height 0, whichever comes first. Both are tested before
    // the first step, so a star already at or below 0 goes straight to the reset.
    while (elapsed < m_ResetTime && Transform()->Position().y > 0.0f) {
        const float dt = Engine::Time::DeltaTime();
        const Engine::Vector2 gravity = Engine::Physics2D::Gravity();
        m_Velocity += Engine::Vector3(gravity.x, gravity.y, 0.0f) * (m_GravityScale * dt);
        Transform()->SetPosition(Transform()->Position() + m_Velocity * dt);
        elapsed += dt;
        co_await Engine::NextFrame();
    }
    StartRoutine(Update_Reset(), ResetRoutine);
}

Engine::Routine InteractiveObjectStarFallAction::Update_Reset() {
    ClearTrail();
    Engine::Transform* transform = Transform();
    transform->SetPosition(m_OriginalPosition);
    transform->SetLocalScale(Engine::Vector3::Zero());
    const float full = Engine::Vector3::One().Magnitude();
    // Lerp toward full size would only creep up on it, so the target lies beyond. At 0.02 s a
    // frame each step covers a tenth of the gap to 3: 0.3, 0.57, 0.813, 1.03, and the loop ends.
    // The last assignment removes the overshoot.
    while (transform->LocalScale().Magnitude() < full) {
        const Engine::Vector3 target(RegrowTarget, RegrowTarget, RegrowTarget);
        transform->SetLocalScale(
            Engine::Vector3::Lerp(transform->LocalScale(), target, RegrowRate * Engine::Time::DeltaTime()));
        co_await Engine::NextFrame();
    }
    // What ResetStar does, but this routine ends by itself rather than stopping itself from inside.
    transform->SetLocalScale(Engine::Vector3::One());
}

} // namespace Aerivo::Interactive
