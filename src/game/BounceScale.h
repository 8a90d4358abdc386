#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo {

// A damped spring that pulls the object's scale to its rest scale; Bounce kicks it along the bounce vector.
// The shown x and y scales are the spring's magnitudes (never negative) and z stays 1. Steps once per frame,
// without the frame time.
class BounceScale : public Engine::Behaviour {
public:
    // Adds the normalised bounce vector times force to the spring's velocity.
    void Bounce(float force);
    // Stops the spring at scale one; the transform takes it at the next step.
    void NormalizeBounce();
    Engine::Vector3 CurrentScale() const { return m_CurrentScale; }
    void SetCurrentScale(const Engine::Vector3& scale) { m_CurrentScale = scale; }
    Engine::Vector3 Velocity() const { return m_Velocity; }
    void SetVelocity(const Engine::Vector3& velocity) { m_Velocity = velocity; }

protected:
    void Awake() override;
    void Update() override;

private:
    ENGINE_TYPE_ACCESS(BounceScale);

    Engine::Vector3 m_BounceVector = Engine::Vector3::One();
    float m_Damper = 0.1f;
    float m_ForceStrength = 0.2f;
    Engine::Vector3 m_GoToScale = Engine::Vector3::One();
    Engine::Vector3 m_CurrentScale;
    Engine::Vector3 m_Velocity;
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo
