/*
 * Advances a swinging arm one step at a time. Damping first scales the angular velocity kept in
 * the rotatable, gravity is then added to the velocity of the arm's end, and the rotatable turns
 * once by the result. No motion is stored here, so each step continues from whatever velocity the
 * rotatable has at that moment.
 */
#include "src/playset/core/Pendulum.h"

#include "src/playset/core/Rotatable.h"
#include "src/playset/core/RotationSpring.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkPlayset::Core::Pendulum, "PelkPlayset.Core.Pendulum") {
    type.Base<Engine::Behaviour>()
        .Field("m_Rotatable", &Self::m_Rotatable)
        .Field("m_Gravity", &Self::m_Gravity)
        .Field("m_Damping", &Self::m_Damping);
}

namespace PelkPlayset::Core {

using Engine::Vector2;

Core::Rotatable* Pendulum::Rotatable() {
    if (!m_Rotatable) m_Rotatable = GetComponentInParent<Core::Rotatable>(true);
    return m_Rotatable.Get();
}

void Pendulum::ApplyPendulum() {
    Core::Rotatable* rotatable = Rotatable();
    if (!rotatable) return;
    ApplyDamping(rotatable, m_Damping);
    ApplyGravity(rotatable, Gravity());
    rotatable->ApplyVelocity();
}

void Pendulum::ApplyDamping(Core::Rotatable* rotatable, float damping) {
    RotationSpring::ApplyDamping(rotatable, damping);
}

void Pendulum::ApplyGravity(Core::Rotatable* rotatable, Vector2 gravity) {
    if (rotatable) rotatable->SetLinearVelocity(rotatable->LinearVelocity() + gravity);
}

float Pendulum::CalculateEnergy(Vector2 gravity, Vector2 endPoint, Vector2 linearVelocity) {
    const float kinetic = 0.5f * linearVelocity.SqrMagnitude();
    const float length = endPoint.Magnitude();
    if (length == 0.0f) return kinetic; // the height term would be 0 / 0
    // The dot product over the length is the cosine of the angle from straight down. With
    // |gravity| 10 and length 2, the height term is 0 hanging down, 20 level and 40 pointing up.
    return kinetic + length * gravity.Magnitude() * (1.0f - Vector2::Dot(endPoint, Vector2::Down()) / length);
}

} // namespace PelkPlayset::Core
