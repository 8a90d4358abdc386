/*
 * Aims the object downward with a random turn when it is enabled, then moves it along its own up
 * axis each frame until it is low enough to be switched off. The direction is kept in the
 * transform's rotation alone, so turning the object in flight bends its path.
 */
#include "src/game/interactive/ProjectileConstantSpeed.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"
#include "engine/routine/Seconds.h"

ENGINE_TYPE(Aerivo::Interactive::ProjectileConstantSpeed, "Aerivo.Interactive.ProjectileConstantSpeed") {
    type.Base<Engine::Behaviour>()
        .Field("m_LifeTime", &Self::m_LifeTime)
        .Field("m_ShootRandomAngle", &Self::m_ShootRandomAngle)
        .Field("m_Speed", &Self::m_Speed);
}

namespace Aerivo::Interactive {

Engine::Transform* ProjectileConstantSpeed::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

void ProjectileConstantSpeed::OnEnable() {
    Engine::Transform* transform = Transform();
    transform->SetUp(Engine::Vector3(0.0f, -1.0f, 0.0f));
    // The aim was set straight down just before, so the turn, by default up to 45 degrees to
    // either side, does not add up over repeated enables.
    transform->Rotate(Engine::Vector3::Forward(), Engine::Random::Range(-m_ShootRandomAngle, m_ShootRandomAngle));
}

void ProjectileConstantSpeed::Update() {
    Engine::Transform* transform = Transform();
    transform->SetLocalPosition(transform->LocalPosition() + transform->Up() * m_Speed);
    // Comes after the move, so the object goes off in the same frame in which it drops below the
    // limit.
    HeightCheck();
}

void ProjectileConstantSpeed::HeightCheck() {
    if (Transform()->Position().y < DeactivateBelowHeight) GetGameObject()->SetActive(false);
}

Engine::Routine ProjectileConstantSpeed::AutoDeactivateUpdate() {
    co_await Engine::Seconds(m_LifeTime);
    GetGameObject()->SetActive(false);
}

} // namespace Aerivo::Interactive
