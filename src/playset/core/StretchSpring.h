#pragma once

#include "src/playset/core/IForceable.h"
#include "src/playset/core/Stretchable.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkPlayset::Core {

// A damped spring on a stretchable toward the stretch distance m_RestOffset. Stiffness and damping are per-step
// factors; the velocity lives in the stretchable. Forces from outside pass to the stretchable and are then capped at
// the energy of a stretch out to the stretch limit (no cap while that energy is 0). Without a stretchable (authored,
// or the nearest on this object or above) everything does nothing.
class StretchSpring : public Engine::Behaviour, public IForceable {
public:
    Core::Stretchable* Stretchable();
    void SetStretchable(Core::Stretchable* stretchable) { m_Stretchable = stretchable; }
    float RestOffset() const { return m_RestOffset; }
    void SetRestOffset(float distance) { m_RestOffset = distance; }
    float Stiffness() const { return m_Stiffness; }
    void SetStiffness(float stiffness) { m_Stiffness = stiffness; }
    float Damping() const { return m_Damping; }
    void SetDamping(float damping) { m_Damping = damping; }
    float StretchLimit() const { return m_StretchLimit; }
    void SetStretchLimit(float distance) { m_StretchLimit = distance; }
    // 0.5 * stiffness * limit^2.
    float EnergyLimit() const;

    // One step: damping, the pull toward rest, one integration.
    void ApplySpring();
    void ApplyForce(Engine::Vector2 force) override;
    void ApplyEnergyLimit();

    // The steps, for any stretchable; each does nothing for a null one.
    static void ApplyDamping(Core::Stretchable* stretchable, float damping);
    static void ApplySpringForce(Core::Stretchable* stretchable, float stiffness, float restOffset);
    static void ApplySpringLimit(Core::Stretchable* stretchable, float stiffness, float restOffset, float energyLimit);
    static float CalculateEnergy(float displacement, float velocity, float stiffness);

private:
    ENGINE_TYPE_ACCESS(StretchSpring);

    Engine::Ref<Core::Stretchable> m_Stretchable;
    float m_Stiffness = 0.0f;
    float m_Damping = 0.0f;
    float m_RestOffset = 0.0f;
    float m_StretchLimit = 0.0f;
};

} // namespace PelkPlayset::Core
