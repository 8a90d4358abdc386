#pragma once

#include "src/game/particles/EmitterItem.h"

#include "engine/core/math/Vector3.h"

namespace Aerivo::Particles {

// A water drop: accelerates along its parent's axes with its tail trailing its motion and swells to its largest
// at half its life. Motion is per frame, not scaled by the frame time; the life is in seconds.
class EmitterItem_WaterDrop : public EmitterItem {
public:
    void Emit(float lifeTime, const Engine::Vector3& velocity);
    using EmitterItem::Emit;

    Engine::Vector3 LocalVelocity() const { return m_LocalVelocity; }
    float LifeTime() const { return m_LifeTime; }
    float ElapsedTimeSinceEmitted() const { return m_ElapsedTimeSinceEmitted; }

protected:
    void Update() override;

private:
    ENGINE_TYPE_ACCESS(EmitterItem_WaterDrop);

    Engine::Vector3 m_LocalAcceleration{0.0f, -0.003f, 0.0f};
    float m_VelocityDamper = 0.0f;
    Engine::Vector3 m_MinScale = Engine::Vector3::One();
    Engine::Vector3 m_MaxScale = Engine::Vector3::One();
    Engine::Vector3 m_LocalVelocity;
    float m_LifeTime = 0.0f;
    float m_ElapsedTimeSinceEmitted = 0.0f;
};

} // namespace Aerivo::Particles
