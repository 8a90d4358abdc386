/*
 * Flies a star from launch to recycling. Emit resets the whole flight state, since a pooled star
 * is launched many times. Update then moves it one step per frame, sizes it by its elapsed life
 * and recycles it at the end.
 */
#include "src/game/particles/EmitterItem_Star.h"

#include "engine/core/Time.h"
#include "engine/data/Reflect.h"

#include <cmath>
#include <numbers>

ENGINE_TYPE(Aerivo::Particles::EmitterItem_Star, "Aerivo.Particles.EmitterItem_Star") {
    type.Base<Aerivo::Particles::EmitterItem>()
        .Field("m_Gravity", &Self::m_Gravity)
        .Field("m_VelocityDamper", &Self::m_VelocityDamper)
        .Field("m_MinScale", &Self::m_MinScale)
        .Field("m_MaxScale", &Self::m_MaxScale);
}

namespace Aerivo::Particles {

void EmitterItem_Star::Emit(float lifeTime, const Engine::Vector3& velocity, const Engine::Vector3& rotationSpeed) {
    SetEnabled(true);
    m_LifeTime = lifeTime;
    m_ElapsedTimeSinceEmitted = 0.0f;
    m_Velocity = velocity;
    m_RotationSpeed = rotationSpeed;
    CachedTransform()->SetRotation(Engine::Quaternion::Identity());
    CachedTransform()->SetLocalScale(m_MinScale);
}

void EmitterItem_Star::Update() {
    Engine::Transform* transform = CachedTransform();
    // Gravity counts before the move and damping after it: with the default gravity and no
    // damping, an upward velocity of 0.1 moves the star 0.08, then 0.06.
    m_Velocity += m_Gravity;
    transform->SetPosition(transform->Position() + m_Velocity);
    m_Velocity *= VelocityDamper();
    transform->SetEulerAngles(transform->EulerAngles() + m_RotationSpeed);
    m_RotationSpeed *= RotationDamper();
    // A life of zero or less would divide by zero: such an item ends on its first frame.
    if (m_LifeTime > 0.0f) {
        // Half a sine wave over the life: a quarter of the way through, sin(pi/4) puts the scale
        // about 71% of the way from minimum to maximum.
        const float swell = std::sin(m_ElapsedTimeSinceEmitted * std::numbers::pi_v<float> / m_LifeTime);
        transform->SetLocalScale(m_MinScale + (m_MaxScale - m_MinScale) * swell);
    }
    m_ElapsedTimeSinceEmitted += Engine::Time::DeltaTime();
    if (m_ElapsedTimeSinceEmitted >= m_LifeTime) Recycle();
}

} // namespace Aerivo::Particles
