/*
 * Moves an object under gravity and drag, from a starting velocity that OnEnable builds out of an
 * optional random part and an optional share of the plane's. m_Velocity carries the motion from
 * frame to frame and is a distance per frame, since Update adds it to the position without a time
 * step. The same value then drives the optional turning and stretching.
 */
#include "src/game/interactive/ProjectileFall.h"

#include "src/game/flying/PlaneController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"
#include "engine/physics2d/Physics2D.h"

#include <algorithm>
#include <cmath>

ENGINE_TYPE(Aerivo::Interactive::ProjectileFall, "Aerivo.Interactive.ProjectileFall") {
    type.Base<Engine::Behaviour>()
        .Field("m_StartRandomInitialVelocity", &Self::m_StartRandomInitialVelocity)
        .Field("m_OnStartAddPlaneVelocity", &Self::m_OnStartAddPlaneVelocity)
        .Field("m_OnStartAddPlaneVelocityPercent", &Self::m_OnStartAddPlaneVelocityPercent)
        .Field("m_RandomVelocityMin", &Self::m_RandomVelocityMin)
        .Field("m_RandomVelocityMax", &Self::m_RandomVelocityMax)
        .Field("m_Drag", &Self::m_Drag)
        .Field("m_GravityScale", &Self::m_GravityScale)
        .Field("m_StretchAsItFalls", &Self::m_StretchAsItFalls)
        .Field("m_StretchVelocityFactor", &Self::m_StretchVelocityFactor)
        .Field("m_MinMaxXStretch", &Self::m_MinMaxXStretch)
        .Field("m_SetTransformUpToCurrentVelocity", &Self::m_SetTransformUpToCurrentVelocity);
}

namespace Aerivo::Interactive {

Engine::Transform* ProjectileFall::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

void ProjectileFall::OnEnable() {
    // Clears what is left of an earlier fall, since both parts below are optional.
    m_Velocity = Engine::Vector3::Zero();
    if (m_StartRandomInitialVelocity)
        m_Velocity = Engine::Vector3(Engine::Random::Range(m_RandomVelocityMin.x, m_RandomVelocityMax.x),
                                     Engine::Random::Range(m_RandomVelocityMin.y, m_RandomVelocityMax.y), 0.0f);
    // The frame time turns the plane's velocity into a distance per frame, and the percent field
    // is a plain factor: 10 units a second at 0.02 s and a factor of 1 add 0.2.
    if (m_OnStartAddPlaneVelocity) {
        // Only a flight spawns these; without a plane there is nothing to add.
        if (Flying::PlaneController* plane = Flying::PlaneController::Current())
            m_Velocity += Engine::Vector3(plane->ActualVelocity()) *
                          (Engine::Time::DeltaTime() * m_OnStartAddPlaneVelocityPercent);
    }
    // Undoes the stretch of an earlier fall.
    Transform()->SetLocalScale(Engine::Vector3::One());
}

void ProjectileFall::Update() {
    const Engine::Vector2 gravity = Engine::Physics2D::Gravity();
    m_Velocity += Engine::Vector3(gravity.x, gravity.y, 0.0f) * (m_GravityScale * Engine::Time::DeltaTime());
    // A drag of 0.1 keeps nine tenths of the velocity each frame, the gravity just added included.
    m_Velocity *= 1.0f - m_Drag;
    Engine::Transform* transform = Transform();
    transform->SetPosition(transform->Position() + m_Velocity);
    if (m_SetTransformUpToCurrentVelocity) transform->SetUp(m_Velocity);
    if (m_StretchAsItFalls) {
        // The width shrinks with vertical speed down to m_MinMaxXStretch, which must be above 0
        // for the division below, and the height grows by the inverse, so the area stays the same.
        // A speed of 0.5 with a factor of 2 and a minimum of 0.6 gives a width of 0.75 and a
        // height of about 1.33.
        const float sx = std::max(1.0f - std::abs(m_Velocity.y) / m_StretchVelocityFactor, m_MinMaxXStretch);
        transform->SetLocalScale(Engine::Vector3(sx, 1.0f / sx, 1.0f));
    }
}

} // namespace Aerivo::Interactive
