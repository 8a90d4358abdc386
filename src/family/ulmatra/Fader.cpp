/*
 * Drives a Fadable's opacity from a looping timer. Each frame the shared clock advances Timer and
 * reads the curve, and the result picks a point in the range.
 */
#include "src/family/ulmatra/Fader.h"

#include "src/family/ulmatra/CurveClock.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Branding::Ulmatra::Fader, "Branding.Ulmatra.Fader") {
    type.Base<Engine::Behaviour>()
        .Field("m_Fadable", &Self::m_Fadable)
        .Field("m_Range", &Self::m_Range)
        .Field("m_Speed", &Self::m_Speed)
        .Field("m_Curve", &Self::m_Curve)
        .Field("m_Offset", &Self::m_Offset);
}

namespace Branding::Ulmatra {

Fadable* Fader::GetFadable() {
    if (!m_Fadable) m_Fadable = GetComponentInChildren<Fadable>();
    return m_Fadable.Get();
}

void Fader::Update() {
    Fadable* fadable = GetFadable();
    // Leaving before the clock advances holds Timer still until a Fadable is found.
    if (!fadable) return;
    const float v = CurveClock::Advance(Timer, Engine::Time::DeltaTime(), m_Speed, m_Curve);
    // With a range of (0.2, 1) and a curve value of 0.5 the opacity is 0.6.
    fadable->SetOpacity(Engine::Mathf::Lerp(m_Range.x, m_Range.y, v));
}

} // namespace Branding::Ulmatra
