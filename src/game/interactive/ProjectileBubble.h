#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/routine/Routine.h"

namespace Aerivo::Interactive {

// A small decorative bubble that jitters about and switches its object off after its lifetime. Its motion is per
// rendered frame.
class ProjectileBubble : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(ProjectileBubble);

public:
    Engine::Vector3 Velocity() const { return m_Velocity; }
    float LifeTime() const { return m_LifeTime; }
    void SetLifeTime(float seconds) { m_LifeTime = seconds; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void PickVelocity();
    Engine::Routine DeactivateAfterLifeTime();

    float m_LifeTime = 2.0f;
    float m_Speed = 0.1f;
    float m_Damper = 0.9f;
    Engine::Ref<Engine::Transform> m_Transform;
    Engine::Vector3 m_Velocity;
};

} // namespace Aerivo::Interactive
