#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace Engine {
class Transform;
}

namespace Aerivo::Interactive {

// A spin about the z axis that the plane sets going, its sense following the side the plane came from, and that a
// per-frame damper slows. It starts without spin.
class ProjectileRotator : public Engine::Behaviour {
public:
    // The share of the spin kept each frame (the authored value is the share lost).
    float Damper() const { return 1.0f - m_Damper; }
    void SetDamper(float lostPerFrame) { m_Damper = lostPerFrame; }
    float RotationSpeedMin() const { return m_RotationSpeedMin; }
    void SetRotationSpeedMin(float speed) { m_RotationSpeedMin = speed; }
    float RotationSpeedMax() const { return m_RotationSpeedMax; }
    void SetRotationSpeedMax(float speed) { m_RotationSpeedMax = speed; }
    Engine::Transform* Transform();
    float RotationSpeed() const { return m_RotationSpeed; }
    void SetRotationSpeed(float speed) { m_RotationSpeed = speed; }

protected:
    void Update() override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;

private:
    ENGINE_TYPE_ACCESS(ProjectileRotator);

    float m_Damper = 0.1f;
    float m_RotationSpeedMin = 5.0f;
    float m_RotationSpeedMax = 10.0f;
    Engine::Ref<Engine::Transform> m_Transform;
    float m_RotationSpeed = 0.0f;
};

} // namespace Aerivo::Interactive
