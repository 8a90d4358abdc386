#pragma once

#include "src/playset/core/IForceable.h"
#include "src/playset/core/ITorqueable.h"
#include "src/playset/core/Rotatable.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkPlayset::Core {

// A damped spring on a rotatable, toward a rest angle (local, or world with m_GlobalRestAngle). Stiffness and
// damping are per-step factors; the velocity lives in the rotatable. Forces and torques from outside pass to the
// rotatable and are then capped at the energy of a swing out to the rotation limit (no cap while that energy is
// 0). Without a rotatable (authored, or the nearest on this object or above) everything does nothing.
class RotationSpring : public Engine::Behaviour, public IForceable, public ITorqueable {
public:
    Core::Rotatable* Rotatable();
    void SetRotatable(Core::Rotatable* rotatable) { m_Rotatable = rotatable; }
    float Stiffness() const { return m_Stiffness; }
    void SetStiffness(float stiffness) { m_Stiffness = stiffness; }
    float Damping() const { return m_Damping; }
    void SetDamping(float damping) { m_Damping = damping; }
    float RestAngle() const { return m_RestAngle; }
    void SetRestAngle(float degrees) { m_RestAngle = degrees; }
    float RotationLimit() const { return m_RotationLimit; }
    void SetRotationLimit(float degrees) { m_RotationLimit = degrees; }
    bool GlobalRestAngle() const { return m_GlobalRestAngle; }
    void SetGlobalRestAngle(bool global) { m_GlobalRestAngle = global; }
    // 0.5 * stiffness * (arm length * rotation limit in radians)^2.
    float EnergyLimit();

    // One step: damping, the pull toward rest, one integration.
    void ApplySpring();
    void ApplyForce(Engine::Vector2 force) override;
    void ApplyTorque(float torque) override;
    void ApplyEnergyLimit();

    // The steps, for any rotatable; each does nothing for a null one.
    static void ApplyDamping(Core::Rotatable* rotatable, float damping);
    static void ApplySpringForce(Core::Rotatable* rotatable, float stiffness, float restAngle, bool global);
    // Scales the arm end's speed down so that its energy is at most the limit; the displacement is left alone.
    static void ApplyEnergyLimit(Core::Rotatable* rotatable, float stiffness, float restAngle, float energyLimit,
                                 bool global);
    // The arc length from rest: radians of the wrapped angle difference times the radius.
    static float CalculateDisplacement(float angle, float restAngle, float radius);
    static float CalculateEnergy(float displacement, Engine::Vector2 velocity, float stiffness);

private:
    ENGINE_TYPE_ACCESS(RotationSpring);

    // The displacement from rest along the arc, measured on the local or world angle.
    static float Displacement(Core::Rotatable& rotatable, float restAngle, bool global);

    Engine::Ref<Core::Rotatable> m_Rotatable;
    float m_Stiffness = 0.0f;
    float m_Damping = 0.0f;
    float m_RestAngle = 0.0f;
    float m_RotationLimit = 0.0f;
    bool m_GlobalRestAngle = false;
};

} // namespace PelkPlayset::Core
