#include "src/utils/ParameterizedFloat.h"

#include "engine/core/math/Mathf.h"

#include <cmath>

namespace PelkUtils {

ParameterizedFloat::ParameterizedFloat() : m_Curve(Engine::AnimationCurve::EaseInOut(0.0f, 1.0f, 1.0f, 0.0f)) {}

float ParameterizedFloat::Get(float t) const {
    switch (m_Mode) {
        case ParameterizedFloatMode::Linear:
            return m_StartWidth + (m_EndWidth - m_StartWidth) * Engine::Mathf::Clamp01(t);
        case ParameterizedFloatMode::Curve:
            return m_Curve.Evaluate(t);
        case ParameterizedFloatMode::Sine:
            return m_Offset + m_Amplitude * std::sin(m_Phase + m_Frequency * 2.0f * 3.1415927f * t);
        case ParameterizedFloatMode::Constant:
            break;
    }
    return m_StartWidth;
}

} // namespace PelkUtils
