#pragma once

#include "engine/core/math/Color.h"
#include "engine/core/math/Gradient.h"
#include "src/utils/ParameterizedColorMode.h"

namespace PelkUtils {

// An authored colour that varies with a parameter t: a constant colour, a gradient, or none (transparent).
class ParameterizedColor {
public:
    Engine::Color GetColor(float t) const;
    Engine::Color operator[](float t) const { return GetColor(t); }

    ParameterizedColorMode Mode() const { return m_Mode; }
    void SetMode(ParameterizedColorMode mode) { m_Mode = mode; }
    const Engine::Color& Color() const { return m_Color; }
    // Also switches to Constant.
    void SetColor(const Engine::Color& color);
    const Engine::Gradient& Gradient() const { return m_Gradient; }
    // Also switches to Gradient.
    void SetGradient(Engine::Gradient gradient);

    ParameterizedColorMode m_Mode = ParameterizedColorMode::Constant;
    Engine::Color m_Color = Engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    Engine::Gradient m_Gradient; // until authored, the default gradient (white)
};

} // namespace PelkUtils
