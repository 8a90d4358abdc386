#pragma once

#include "src/game/particles/EmitterItem.h"

#include "engine/core/math/Vector3.h"

namespace Aerivo::Particles {

// A star: falls, spins and swells to its largest at half its life. Motion is per frame, not scaled by the
// frame time; the life is in seconds.
class EmitterItem_Star : public EmitterItem {
public:
    void Emit(float lifeTime, const Engine::Vector3& velocity, const Engine::Vector3& rotationSpeed);
    using EmitterItem::Emit;

    Engine::Vector3 Velocity() const { return m_Velocity; }
    Engine::Vector3 RotationSpeed() const { return m_RotationSpeed; }
    float LifeTime() const { return m_LifeTime; }
    float ElapsedTimeSinceEmitted() const { return m_ElapsedTimeSinceEmitted; }
    float VelocityDamper() const { return 1.0f - m_VelocityDamper; }
    float RotationDamper() const { return 1.0f - m_VelocityDamper; }

protected:
    void Update() override;

private:
    ENGINE_TYPE_ACCESS(EmitterItem_Star);

    Engine::Vector3 m_Gravity{0.0f, -0.02f, 0.0f};
    float m_VelocityDamper = 0.0f;
    Engine::Vector3 m_MinScale = Engine::Vector3::One();
    Engine::Vector3 m_MaxScale = Engine::Vector3::One();
    Engine::Vector3 m_Velocity;
    Engine::Vector3 m_RotationSpeed;
    float m_LifeTime = 0.0f;
    float m_ElapsedTimeSinceEmitted = 0.0f;
};

} // namespace Aerivo::Particles
