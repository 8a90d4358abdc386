#include "src/utils/ParameterizedColor.h"

namespace PelkUtils {

Engine::Color ParameterizedColor::GetColor(float t) const {
    switch (m_Mode) {
        case ParameterizedColorMode::Gradient:
            return m_Gradient ? m_Gradient->Evaluate(t) : Engine::Gradient().Evaluate(t);
        case ParameterizedColorMode::None:
            return Engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
        case ParameterizedColorMode::Constant:
            break;
    }
    return m_Color;
}

void ParameterizedColor::SetColor(const Engine::Color& color) {
    m_Color = color;
    m_Mode = ParameterizedColorMode::Constant;
}

void ParameterizedColor::SetGradient(Engine::Gradient gradient) {
    m_Gradient = std::move(gradient);
    m_Mode = ParameterizedColorMode::Gradient;
}

} // namespace PelkUtils
