#pragma once

#include "src/playset/core/IForceable.h"
#include "src/playset/core/Scaleable.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkPlayset::Core {

// A damped spring on a scaleable toward the scale distance m_RestOffset. Stiffness and damping are per-step
// factors; the velocity lives in the scaleable. Forces from outside pass to the scaleable and are then capped at
// the energy of a swing out to the scale limit (no cap while that energy is 0). Without a scaleable (authored,
// or the nearest on this object or above) everything does nothing.
class ScaleSpring : public Engine::Behaviour, public IForceable {
public:
    Core::Scaleable* Scaleable();
    void SetScaleable(Core::Scaleable* scaleable) { m_Scaleable = scaleable; }
    float RestOffset() const { return m_RestOffset; }
    void SetRestOffset(float distance) { m_RestOffset = distance; }
    float Stiffness() const { return m_Stiffness; }
    void SetStiffness(float stiffness) { m_Stiffness = stiffness; }
    float Damping() const { return m_Damping; }
    void SetDamping(float damping) { m_Damping = damping; }
    float ScaleLimit() const { return m_ScaleLimit; }
    void SetScaleLimit(float distance) { m_ScaleLimit = distance; }
    // 0.5 * stiffness * limit^2.
    float EnergyLimit() const;

    // One step: damping, the pull toward rest, one integration.
    void ApplySpring();
    void ApplyForce(Engine::Vector2 force) override;
    void ApplyEnergyLimit();

    // The steps, for any scaleable; each does nothing for a null one.
    static void ApplyDamping(Core::Scaleable* scaleable, float damping);
    static void ApplySpringForce(Core::Scaleable* scaleable, float stiffness, float restOffset);
    static void ApplySpringLimit(Core::Scaleable* scaleable, float stiffness, float restOffset, float energyLimit);
    static float CalculateEnergy(float displacement, float velocity, float stiffness);

private:
    ENGINE_TYPE_ACCESS(ScaleSpring);

    Engine::Ref<Core::Scaleable> m_Scaleable;
    float m_Stiffness = 0.0f;
    float m_Damping = 0.0f;
    float m_RestOffset = 0.0f;
    float m_ScaleLimit = 0.0f;
};

} // namespace PelkPlayset::Core
