#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"

namespace Engine {
class Collider2D;
class Transform;
} // namespace Engine

namespace Aerivo::Interactive {

// Spins the object when the plane brushes past it, in the sense the plane's motion drags it, and when a collidable
// neighbour bumps into it. Positive speeds turn counterclockwise about the object's forward axis.
class InteractiveObjectRotateOnCollision : public Engine::Behaviour {
public:
    static constexpr float RotatingThreshold = 20.0f;

    float MaxRotationSpeed() const { return m_MaxRotationSpeed; }
    void SetMaxRotationSpeed(float speed) { m_MaxRotationSpeed = speed; }
    float PlaneVelocityMultiplier() const { return m_PlaneVelocityMultiplier; }
    void SetPlaneVelocityMultiplier(float multiplier) { m_PlaneVelocityMultiplier = multiplier; }
    float Damper() const { return m_Damper; }
    void SetDamper(float damper) { m_Damper = damper; }
    Engine::Transform* Transform();
    float CurrentRotationSpeed() const { return m_CurrentRotationSpeed; }
    void SetCurrentRotationSpeed(float speed) { m_CurrentRotationSpeed = speed; }
    bool IsRotating() const;

    // Spins as if col's object had hit this one at velocity.
    void ManualCollision(Engine::Collider2D* col, const Engine::Vector3& velocity);

protected:
    void Update() override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;

private:
    ENGINE_TYPE_ACCESS(InteractiveObjectRotateOnCollision);

    void AddSpin(const Engine::Vector3& otherPosition, const Engine::Vector3& velocity);

    float m_MaxRotationSpeed = 300.0f;
    float m_PlaneVelocityMultiplier = 5.0f;
    float m_Damper = 0.0f;
    Engine::Ref<Engine::Transform> m_Transform;
    float m_CurrentRotationSpeed = 0.0f;
};

} // namespace Aerivo::Interactive
