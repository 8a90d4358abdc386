#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo {

// Springs around its start position; the plane's contact knocks it along and, when set to, pushes it into the
// background for good, out of reach of the plane and of fingers.
class FlyingObjectSpringPositionAnchor : public Engine::Behaviour {
public:
    Engine::Vector3 Velocity() const { return m_Velocity; }
    Engine::Vector3 OriginalPosition() const { return m_OriginalPosition; }
    bool PushedToBackground() const { return m_PushedToBackground; }

protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;

private:
    ENGINE_TYPE_ACCESS(FlyingObjectSpringPositionAnchor);

    bool m_PushToBackgroundOnCollide = false;
    float m_PlaneForceTransferOnCollide = 0.2f;
    float m_Damper = 0.1f;
    Engine::Vector3 m_Velocity;
    Engine::Vector3 m_OriginalPosition;
    bool m_PushedToBackground = false;
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo
