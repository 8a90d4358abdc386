/*
 * Pulls a rotatable toward a rest angle by changing its angular velocity, measuring the distance
 * from rest as an arc at the arm's end. ApplySpring is the regular step and the one path here that
 * turns the object. Outside forces and torques change the velocity between steps and are followed
 * at once by the energy cap. The static functions hold the arithmetic and take all settings as
 * arguments, so they also serve callers without a spring; the pendulum uses the damping.
 */
#include "src/playset/core/RotationSpring.h"

#include "src/playset/core/Rotatable.h"
#include "src/utils/MathUtil.h"

#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"

#include <cmath>

ENGINE_TYPE(PelkPlayset::Core::RotationSpring, "PelkPlayset.Core.RotationSpring") {
    type.Base<Engine::Behaviour>()
        .Field("m_Rotatable", &Self::m_Rotatable)
        .Field("m_Stiffness", &Self::m_Stiffness)
        .Field("m_Damping", &Self::m_Damping)
        .Field("m_RestAngle", &Self::m_RestAngle)
        .Field("m_RotationLimit", &Self::m_RotationLimit)
        .Field("m_GlobalRestAngle", &Self::m_GlobalRestAngle);
}

namespace PelkPlayset::Core {

using Engine::Mathf;
using Engine::Vector2;
using PelkUtils::MathUtil;

Core::Rotatable* RotationSpring::Rotatable() {
    // The search runs while the reference is empty, and what it finds is kept for later calls.
    if (!m_Rotatable) m_Rotatable = GetComponentInParent<Core::Rotatable>(true);
    return m_Rotatable.Get();
}

float RotationSpring::EnergyLimit() {
    Core::Rotatable* rotatable = Rotatable();
    const float length = rotatable ? rotatable->Length() : 0.0f;
    // The limit is wrapped first, so 270 counts as -90, which squares to the same energy, and 360
    // counts as 0. With length 2, limit 90 and stiffness 0.1, reach is about 3.14 and the energy
    // about 0.49.
    const float reach = length * MathUtil::WrappedAngle(m_RotationLimit) * Mathf::Deg2Rad;
    return 0.5f * m_Stiffness * reach * reach;
}

void RotationSpring::ApplySpring() {
    Core::Rotatable* rotatable = Rotatable();
    if (!rotatable) return;
    // Damping comes before the pull, so this step's pull acts in full, and the turn comes last so
    // that it uses the new velocity.
    ApplyDamping(rotatable, m_Damping);
    ApplySpringForce(rotatable, m_Stiffness, m_RestAngle, m_GlobalRestAngle);
    rotatable->ApplyVelocity();
}

void RotationSpring::ApplyForce(Vector2 force) {
    Core::Rotatable* rotatable = Rotatable();
    if (!rotatable) return;
    rotatable->ApplyForce(force);
    ApplyEnergyLimit();
}

void RotationSpring::ApplyTorque(float torque) {
    Core::Rotatable* rotatable = Rotatable();
    if (!rotatable) return;
    rotatable->ApplyTorque(torque);
    ApplyEnergyLimit();
}

void RotationSpring::ApplyEnergyLimit() {
    const float limit = EnergyLimit();
    // A limit of 0 has to be skipped here, since passing it on would scale the velocity to 0 and
    // block every push.
    if (limit > 0.0f) ApplyEnergyLimit(Rotatable(), m_Stiffness, m_RestAngle, limit, m_GlobalRestAngle);
}

void RotationSpring::ApplyDamping(Core::Rotatable* rotatable, float damping) {
    if (!rotatable) return;
    // The clamp keeps the factor between 0 and 1: damping 0.1 leaves 90 percent of the velocity,
    // and values above 1 stop the rotation rather than reverse it.
    rotatable->SetAngularVelocity(rotatable->AngularVelocity() * (1.0f - Mathf::Clamp01(damping)));
}

void RotationSpring::ApplySpringForce(Core::Rotatable* rotatable, float stiffness, float restAngle, bool global) {
    if (!rotatable) return;
    // Through the linear velocity, so that an arm of length 0 stops the rotation.
    const Vector2 tangent = Core::Rotatable::CalculateTangentVector(rotatable->RadialVector()).Normalized();
    // The displacement is signed and the tangent points toward growing angles, so subtracting the
    // pull leads back to rest from either side. With length 2, 90 degrees from rest, stiffness 0.1
    // and mass 1, the pull is about 0.314 and the angular velocity drops by about 0.157.
    const Vector2 pull = tangent * (Displacement(*rotatable, restAngle, global) * stiffness);
    rotatable->SetLinearVelocity(rotatable->LinearVelocity() - pull / rotatable->ForceMass());
}

void RotationSpring::ApplyEnergyLimit(Core::Rotatable* rotatable, float stiffness, float restAngle, float energyLimit,
                                      bool global) {
    if (!rotatable) return;
    const Vector2 velocity = rotatable->LinearVelocity();
    const float energy = CalculateEnergy(Displacement(*rotatable, restAngle, global), velocity, stiffness);
    // The root is needed because energy grows with the square of the speed: at zero displacement,
    // energy 4 against limit 1 halves the speed. For limits of 0 or more, the test also keeps the
    // division away from an energy of 0.
    if (energy > energyLimit) rotatable->SetLinearVelocity(velocity * std::sqrt(energyLimit / energy));
}

float RotationSpring::CalculateDisplacement(float angle, float restAngle, float radius) {
    // Wrapping the difference picks the shorter way round. From rest -170 to angle 170 it is -20
    // rather than 340, so the spring pulls across the 180 mark.
    return MathUtil::WrappedAngle(angle - restAngle) * Mathf::Deg2Rad * radius;
}

float RotationSpring::CalculateEnergy(float displacement, Vector2 velocity, float stiffness) {
    return 0.5f * (velocity.SqrMagnitude() + stiffness * displacement * displacement);
}

float RotationSpring::Displacement(Core::Rotatable& rotatable, float restAngle, bool global) {
    // On the world angle, a turn of the parent also counts as displacement; on the local angle it
    // does not.
    const float angle = global ? rotatable.GlobalDegrees() : rotatable.Degrees();
    return CalculateDisplacement(angle, restAngle, rotatable.Length());
}

} // namespace PelkPlayset::Core
