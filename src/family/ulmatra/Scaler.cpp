/*
 * Drives a Scalable's size from a looping timer. Each frame the shared clock advances Timer and
 * reads the curve, and the result picks a uniform scale in the range.
 */
#include "src/family/ulmatra/Scaler.h"

#include "src/family/ulmatra/CurveClock.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Branding::Ulmatra::Scaler, "Branding.Ulmatra.Scaler") {
    type.Base<Engine::Behaviour>()
        .Field("m_Scalable", &Self::m_Scalable)
        .Field("m_MaxScale", &Self::m_MaxScale)
        .Field("m_Range", &Self::m_Range)
        .Field("m_Speed", &Self::m_Speed)
        .Field("m_Curve", &Self::m_Curve)
        .Field("m_Offset", &Self::m_Offset);
}

namespace Branding::Ulmatra {

Scalable* Scaler::GetScalable() {
    if (!m_Scalable) m_Scalable = GetComponentInChildren<Scalable>();
    return m_Scalable.Get();
}

void Scaler::Update() {
    Scalable* scalable = GetScalable();
    // Leaving before the clock advances holds Timer still until a Scalable is found.
    if (!scalable) return;
    const float v = CurveClock::Advance(Timer, Engine::Time::DeltaTime(), m_Speed, m_Curve);
    // The maximum multiplies only the upper end: range (1, 2) with 1.5 runs from 1 to 3, so 0.5
    // gives 2.
    scalable->SetScale(Engine::Mathf::Lerp(m_Range.x, m_Range.y * m_MaxScale, v));
}

} // namespace Branding::Ulmatra
