#include "src/playset/core/StretchSpring.h"

#include "src/playset/core/DistanceSpringMath.h"
#include "src/playset/core/Stretchable.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkPlayset::Core::StretchSpring, "PelkPlayset.Core.StretchSpring") {
    type.Base<Engine::Behaviour>()
        .Field("m_Stretchable", &Self::m_Stretchable)
        .Field("m_Stiffness", &Self::m_Stiffness)
        .Field("m_Damping", &Self::m_Damping)
        .Field("m_RestOffset", &Self::m_RestOffset)
        .Field("m_StretchLimit", &Self::m_StretchLimit);
}

namespace PelkPlayset::Core {

using Math = DistanceSpringMath;

Core::Stretchable* StretchSpring::Stretchable() {
    if (!m_Stretchable) m_Stretchable = GetComponentInParent<Core::Stretchable>(true);
    return m_Stretchable.Get();
}

float StretchSpring::EnergyLimit() const {
    return Math::EnergyLimit(m_Stiffness, m_StretchLimit);
}

void StretchSpring::ApplySpring() {
    Core::Stretchable* stretchable = Stretchable();
    if (!stretchable) return;
    ApplyDamping(stretchable, m_Damping);
    ApplySpringForce(stretchable, m_Stiffness, m_RestOffset);
    stretchable->ApplyVelocity();
}

void StretchSpring::ApplyForce(Engine::Vector2 force) {
    Core::Stretchable* stretchable = Stretchable();
    if (!stretchable) return;
    stretchable->ApplyForce(force);
    ApplyEnergyLimit();
}

void StretchSpring::ApplyEnergyLimit() {
    const float limit = EnergyLimit();
    if (limit > 0.0f) ApplySpringLimit(Stretchable(), m_Stiffness, m_RestOffset, limit);
}

void StretchSpring::ApplyDamping(Core::Stretchable* stretchable, float damping) {
    if (!stretchable) return;
    stretchable->SetScaleVelocity(Math::Damped(stretchable->UnstretchedSize(), stretchable->ScaleVelocity(), damping));
}

void StretchSpring::ApplySpringForce(Core::Stretchable* stretchable, float stiffness, float restOffset) {
    if (!stretchable) return;
    stretchable->SetScaleVelocity(Math::Pulled(stretchable->UnstretchedSize(), stretchable->StretchScale(),
                                               stretchable->ScaleVelocity(), stiffness, restOffset,
                                               stretchable->ForceMass()));
}

void StretchSpring::ApplySpringLimit(Core::Stretchable* stretchable, float stiffness, float restOffset,
                                     float energyLimit) {
    if (!stretchable) return;
    stretchable->SetScaleVelocity(Math::Limited(stretchable->UnstretchedSize(), stretchable->StretchScale(),
                                                stretchable->ScaleVelocity(), stiffness, restOffset, energyLimit));
}

float StretchSpring::CalculateEnergy(float displacement, float velocity, float stiffness) {
    return Math::Energy(displacement, velocity, stiffness);
}

} // namespace PelkPlayset::Core
