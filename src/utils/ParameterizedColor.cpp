/*
 * Registers the colour parameter with the type system and picks its colour by mode. Each setter
 * stores its own source and switches the mode to it, leaving the other source in place, so
 * changing the mode back brings the earlier one into use again.
 */
#include "src/utils/ParameterizedColor.h"

#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"

ENGINE_TYPE(PelkUtils::ParameterizedColor, "PelkUtils.ParameterizedColor") {
    type.Field("m_Mode", &Self::m_Mode).Field("m_Color", &Self::m_Color).Field("m_Gradient", &Self::m_Gradient);
}

namespace PelkUtils {

Engine::Color ParameterizedColor::GetColor(float t) const {
    switch (m_Mode) {
        case ParameterizedColorMode::Gradient:
            return m_Gradient.Evaluate(t);
        case ParameterizedColorMode::None:
            return Engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
        case ParameterizedColorMode::Constant:
            // Constant shares the final return with any value outside the enum.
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
