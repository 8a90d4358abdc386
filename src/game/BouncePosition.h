#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo {

// A damped spring that pulls the object's local position back to where it woke; Bounce kicks it. The spring
// steps once per frame, without the frame time.
class BouncePosition : public Engine::Behaviour {
public:
    void Bounce(const Engine::Vector3& force) { m_Velocity += force; }
    Engine::Vector3 GoToPosition() const { return m_GoToPosition; }
    Engine::Vector3 CurrentPosition() const { return m_CurrentPosition; }
    Engine::Vector3 Velocity() const { return m_Velocity; }

protected:
    void Awake() override;
    void Update() override;

private:
    ENGINE_TYPE_ACCESS(BouncePosition);

    float m_Damper = 0.1f;
    float m_ForceStrength = 0.2f;
    Engine::Vector3 m_GoToPosition;
    Engine::Vector3 m_CurrentPosition;
    Engine::Vector3 m_Velocity;
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo
