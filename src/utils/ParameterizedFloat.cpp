/*
 * Registers the float parameter and evaluates it by mode. All modes keep their settings side by
 * side, so switching the mode loses nothing, and Constant reuses the start width as its value.
 */
#include "src/utils/ParameterizedFloat.h"

#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"

#include <cmath>

// The constructor's values are the authoring defaults.
ENGINE_TYPE(PelkUtils::ParameterizedFloat, "PelkUtils.ParameterizedFloat") {
    type.Field("m_Mode", &Self::m_Mode)
        .Field("m_StartWidth", &Self::m_StartWidth)
        .Field("m_EndWidth", &Self::m_EndWidth)
        .Field("m_Curve", &Self::m_Curve)
        .Field("m_Frequency", &Self::m_Frequency)
        .Field("m_Amplitude", &Self::m_Amplitude)
        .Field("m_Phase", &Self::m_Phase)
        .Field("m_Offset", &Self::m_Offset);
}

namespace PelkUtils {

// The curve falls while the default Linear mode rises: a fresh object gives 0 at t = 0, but 1 once
// switched to Curve.
ParameterizedFloat::ParameterizedFloat() : m_Curve(Engine::AnimationCurve::EaseInOut(0.0f, 1.0f, 1.0f, 0.0f)) {}

float ParameterizedFloat::Get(float t) const {
    switch (m_Mode) {
        case ParameterizedFloatMode::Linear:
            return m_StartWidth + (m_EndWidth - m_StartWidth) * Engine::Mathf::Clamp01(t);
        case ParameterizedFloatMode::Curve:
            return m_Curve.Evaluate(t);
        case ParameterizedFloatMode::Sine:
            // Phase is in radians and frequency in cycles per unit of t; with the defaults, t =
            // 0.25 gives sin(pi / 2) = 1.
            return m_Offset + m_Amplitude * std::sin(m_Phase + m_Frequency * 2.0f * 3.1415927f * t);
        case ParameterizedFloatMode::Constant:
            break;
    }
    return m_StartWidth;
}

} // namespace PelkUtils
