#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo {

// Spins its object about z, easing its speed toward the chosen one while on and toward rest while off (the ease
// applies once per frame). Speeds are degrees per second; positive turns counter-clockwise on screen.
class RotateTransform : public Engine::Behaviour {
public:
    bool Rotate() const { return m_Rotate; }
    void SetRotate(bool rotate) { m_Rotate = rotate; }
    float CurrentRotationSpeed() const { return m_CurrentRotationSpeed; }
    void SetCurrentRotationSpeed(float speed) { m_CurrentRotationSpeed = speed; }
    float MinRotationSpeed() const { return m_MinRotationSpeed; }
    void SetMinRotationSpeed(float speed) { m_MinRotationSpeed = speed; }
    float MaxRotationSpeed() const { return m_MaxRotationSpeed; }
    void SetMaxRotationSpeed(float speed) { m_MaxRotationSpeed = speed; }
    float RotationSpeed() const { return m_RotationSpeed; }
    void SetRotationSpeed(float speed) { m_RotationSpeed = speed; }

protected:
    void Start() override;
    void Update() override;

private:
    ENGINE_TYPE_ACCESS(RotateTransform);

    float m_MinRotationSpeed = 20.0f;
    float m_MaxRotationSpeed = 20.0f;
    bool m_RandomRotationDirection = true;
    float m_GoToRotationSpeedEase = 1.0f;
    bool m_Rotate = true;
    bool m_RotateRelativeToPlaneDirection = false;
    float m_RotationSpeed = 0.0f;
    float m_CurrentRotationSpeed = 0.0f;
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo
