/*
 * Gives the object a random velocity when it is enabled, damps it each frame and draws a new one
 * once it has nearly stopped, while a routine counts down to switching the object off.
 */
#include "src/game/interactive/ProjectileBubble.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/data/Reflect.h"
#include "engine/routine/Seconds.h"

ENGINE_TYPE(Aerivo::Interactive::ProjectileBubble, "Aerivo.Interactive.ProjectileBubble") {
    type.Base<Engine::Behaviour>()
        .Field("m_LifeTime", &Self::m_LifeTime)
        .Field("m_Speed", &Self::m_Speed)
        .Field("m_Damper", &Self::m_Damper);
}

namespace Aerivo::Interactive {

void ProjectileBubble::PickVelocity() {
    m_Velocity =
        Engine::Vector3(Engine::Random::Range(-1.0f, 1.0f), Engine::Random::Range(-1.0f, 1.0f), 0.0f) * m_Speed;
}

void ProjectileBubble::OnEnable() {
    PickVelocity();
    // A countdown still running from an earlier enable would cut the new lifetime short.
    StopAllRoutines();
    StartRoutine(DeactivateAfterLifeTime());
}

Engine::Routine ProjectileBubble::DeactivateAfterLifeTime() {
    co_await Engine::Seconds(m_LifeTime);
    GetGameObject()->SetActive(false);
}

void ProjectileBubble::Update() {
    if (!m_Transform) m_Transform = GetTransform();
    m_Velocity = m_Velocity * m_Damper;
    m_Transform->SetPosition(m_Transform->Position() + m_Velocity);
    // With the default speed and damper, a component of 0.1 falls below 0.01 after 22 frames.
    if (m_Velocity.Magnitude() <= 0.01f) PickVelocity();
}

} // namespace Aerivo::Interactive
