#include "src/game/particles/EmitterItem_WaterDrop.h"

#include "engine/core/Time.h"
#include "engine/data/Reflect.h"

#include <cmath>
#include <numbers>

ENGINE_TYPE(Aerivo::Particles::EmitterItem_WaterDrop, "Aerivo.Particles.EmitterItem_WaterDrop") {
    type.Base<Aerivo::Particles::EmitterItem>()
        .Field("m_LocalAcceleration", &Self::m_LocalAcceleration)
        .Field("m_VelocityDamper", &Self::m_VelocityDamper)
        .Field("m_MinScale", &Self::m_MinScale)
        .Field("m_MaxScale", &Self::m_MaxScale);
}

namespace Aerivo::Particles {

void EmitterItem_WaterDrop::Emit(float lifeTime, const Engine::Vector3& velocity) {
    SetEnabled(true);
    m_LifeTime = lifeTime;
    m_ElapsedTimeSinceEmitted = 0.0f;
    m_LocalVelocity = velocity;
    CachedTransform()->SetRotation(Engine::Quaternion::Identity());
    CachedTransform()->SetLocalScale(m_MinScale);
}

void EmitterItem_WaterDrop::Update() {
    Engine::Transform* transform = CachedTransform();
    m_LocalVelocity += m_LocalAcceleration;
    transform->SetLocalPosition(transform->LocalPosition() + m_LocalVelocity);
    m_LocalVelocity *= 1.0f - m_VelocityDamper;
    // At rest the drop has no direction to trail and keeps its turn.
    if (m_LocalVelocity.SqrMagnitude() > 1e-12f) transform->SetUp(-m_LocalVelocity);
    // A life of zero or less would divide by zero: such an item ends on its first frame.
    if (m_LifeTime > 0.0f) {
        const float swell = std::sin(m_ElapsedTimeSinceEmitted * std::numbers::pi_v<float> / m_LifeTime);
        transform->SetLocalScale(m_MinScale + (m_MaxScale - m_MinScale) * swell);
    }
    m_ElapsedTimeSinceEmitted += Engine::Time::DeltaTime();
    if (m_ElapsedTimeSinceEmitted >= m_LifeTime) Recycle();
}

} // namespace Aerivo::Particles
