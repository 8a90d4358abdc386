/*
 * Moves the object each frame according to its distance from the current plane. Inside the
 * influence radius it is drawn in or pushed off, and the update ends there. Outside, it may ease
 * back to its start position and turn its up direction that way. Start must have run first, as it
 * records the position and settles the radius.
 */
#include "src/game/MagnetMovementToPlane.h"

#include "src/game/flying/PlaneController.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::MagnetMovementToPlane, "Aerivo.MagnetMovementToPlane") {
    type.Base<Engine::Behaviour>()
        .Field("m_InfluenceRadius", &Self::m_InfluenceRadius)
        .Field("m_InfluenceRadiusRandomAdder", &Self::m_InfluenceRadiusRandomAdder)
        .Field("m_MaxSuckInEase", &Self::m_MaxSuckInEase)
        .Field("m_FlyBackMaxSpeed", &Self::m_FlyBackMaxSpeed)
        .Field("m_Repel", &Self::m_Repel)
        .Field("m_SetTransformUpToFlyDirection", &Self::m_SetTransformUpToFlyDirection)
        .Field("m_ReturnToOriginalPosition", &Self::m_ReturnToOriginalPosition);
}

namespace Aerivo {

void MagnetMovementToPlane::Start() {
    m_Transform = GetTransform();
    m_OriginalPosition = m_Transform->Position();
    // Drawn once per object, so neighbours with the same settings can react at different
    // distances.
    m_InfluenceRadius += Engine::Random::Range(-m_InfluenceRadiusRandomAdder, m_InfluenceRadiusRandomAdder);
}

void MagnetMovementToPlane::Update() {
    Flying::PlaneController* plane = Flying::PlaneController::Current();
    if (!plane || !m_Transform) return;
    const float dt = Engine::Time::DeltaTime();
    const Engine::Vector3 planeAt = plane->Transform()->Position();
    Engine::Vector3 at = m_Transform->Position();
    // Depth is left out, so the radius is measured in the xy plane.
    const Engine::Vector3 d(planeAt.x - at.x, planeAt.y - at.y, 0.0f);
    const float m = d.Magnitude();
    // The distance is not negative, so passing this test also means that the radius is above zero
    // and can be divided by.
    if (m < m_InfluenceRadius) {
        // The step fades to zero at the edge of the radius and at the plane itself. With the
        // defaults, a distance of 1 and a frame of 0.02 s, it is 1 * 3 * 0.5 * 0.02 = 0.03 units.
        Engine::Vector3 step = d * (m_MaxSuckInEase * (1.0f - m / m_InfluenceRadius) * dt);
        if (m_Repel) step = -step;
        m_Transform->SetPosition(at + step);
        if (m_SetTransformUpToFlyDirection) {
            const Engine::Vector3 up = m_Transform->Up();
            const Engine::Vector3 u = up + (step.Normalized() - up) * Engine::Mathf::Clamp01(dt * 3.0f);
            if (u.SqrMagnitude() > 1e-10f) m_Transform->SetUp(u);
        }
        return;
    }
    // This measures the plane from the start position, not from the object, so the object does not
    // head home while the plane is still close to that place.
    if (m_ReturnToOriginalPosition && Engine::Vector3::Distance(planeAt, m_OriginalPosition) > m_InfluenceRadius) {
        Engine::Vector3 next = at + (m_OriginalPosition - at) * Engine::Mathf::Clamp01(dt);
        if (Engine::Vector3::Distance(next, at) > m_FlyBackMaxSpeed)
            next = at + (next - at).Normalized() * m_FlyBackMaxSpeed;
        m_Transform->SetPosition(next);
        // The turn below then aims from the new position.
        at = next;
    }
    if (m_SetTransformUpToFlyDirection) {
        const Engine::Vector3 up = m_Transform->Up();
        const Engine::Vector3 u = up + ((m_OriginalPosition - at) - up) * Engine::Mathf::Clamp01(dt);
        if (u.SqrMagnitude() > 1e-10f) m_Transform->SetUp(u);
    }
}

} // namespace Aerivo
