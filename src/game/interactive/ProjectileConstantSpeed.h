#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/routine/Routine.h"

namespace Engine {
class Transform;
}

namespace Aerivo::Interactive {

// Flies straight along its up axis by Speed every frame, shot downward within a random spread, and deactivates
// itself once it is below the height of -1.
class ProjectileConstantSpeed : public Engine::Behaviour {
public:
    static constexpr float DeactivateBelowHeight = -1.0f;

    float LifeTime() const { return m_LifeTime; }
    void SetLifeTime(float seconds) { m_LifeTime = seconds; }
    float ShootRandomAngle() const { return m_ShootRandomAngle; }
    void SetShootRandomAngle(float degrees) { m_ShootRandomAngle = degrees; }
    // Distance per frame.
    float Speed() const { return m_Speed; }
    void SetSpeed(float speed) { m_Speed = speed; }
    Engine::Transform* Transform();

    // Deactivates the object when it is below the height of -1.
    void HeightCheck();
    // Deactivates the object after LifeTime seconds, for whoever wants a life time.
    Engine::Routine AutoDeactivateUpdate();

protected:
    void OnEnable() override;
    void Update() override;

private:
    ENGINE_TYPE_ACCESS(ProjectileConstantSpeed);

    float m_LifeTime = 4.0f;
    float m_ShootRandomAngle = 45.0f;
    float m_Speed = 0.1f;
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo::Interactive
