#include "src/playset/core/ScaleSpring.h"

#include "src/playset/core/DistanceSpringMath.h"
#include "src/playset/core/Scaleable.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkPlayset::Core::ScaleSpring, "PelkPlayset.Core.ScaleSpring") {
    type.Base<Engine::Behaviour>()
        .Field("m_Scaleable", &Self::m_Scaleable)
        .Field("m_Stiffness", &Self::m_Stiffness)
        .Field("m_Damping", &Self::m_Damping)
        .Field("m_RestOffset", &Self::m_RestOffset)
        .Field("m_ScaleLimit", &Self::m_ScaleLimit);
}

namespace PelkPlayset::Core {

using Math = DistanceSpringMath;

Core::Scaleable* ScaleSpring::Scaleable() {
    if (!m_Scaleable) m_Scaleable = GetComponentInParent<Core::Scaleable>(true);
    return m_Scaleable.Get();
}

float ScaleSpring::EnergyLimit() const {
    return Math::EnergyLimit(m_Stiffness, m_ScaleLimit);
}

void ScaleSpring::ApplySpring() {
    Core::Scaleable* scaleable = Scaleable();
    if (!scaleable) return;
    ApplyDamping(scaleable, m_Damping);
    ApplySpringForce(scaleable, m_Stiffness, m_RestOffset);
    scaleable->ApplyVelocity();
}

void ScaleSpring::ApplyForce(Engine::Vector2 force) {
    Core::Scaleable* scaleable = Scaleable();
    if (!scaleable) return;
    scaleable->ApplyForce(force);
    ApplyEnergyLimit();
}

void ScaleSpring::ApplyEnergyLimit() {
    const float limit = EnergyLimit();
    if (limit > 0.0f) ApplySpringLimit(Scaleable(), m_Stiffness, m_RestOffset, limit);
}

void ScaleSpring::ApplyDamping(Core::Scaleable* scaleable, float damping) {
    if (!scaleable) return;
    scaleable->SetScaleVelocity(Math::Damped(scaleable->UnscaledSize(), scaleable->ScaleVelocity(), damping));
}

void ScaleSpring::ApplySpringForce(Core::Scaleable* scaleable, float stiffness, float restOffset) {
    if (!scaleable) return;
    scaleable->SetScaleVelocity(Math::Pulled(scaleable->UnscaledSize(), scaleable->Scale(), scaleable->ScaleVelocity(),
                                             stiffness, restOffset, scaleable->ForceMass()));
}

void ScaleSpring::ApplySpringLimit(Core::Scaleable* scaleable, float stiffness, float restOffset, float energyLimit) {
    if (!scaleable) return;
    scaleable->SetScaleVelocity(Math::Limited(scaleable->UnscaledSize(), scaleable->Scale(), scaleable->ScaleVelocity(),
                                              stiffness, restOffset, energyLimit));
}

float ScaleSpring::CalculateEnergy(float displacement, float velocity, float stiffness) {
    return Math::Energy(displacement, velocity, stiffness);
}

} // namespace PelkPlayset::Core
