#pragma once

#include "src/debug/AxisFormatParams.h"

#include "engine/core/math/Color32.h"
#include "engine/core/math/Vector2.h"

#include <array>
#include <string>

namespace PelkDebug {

// A graph's title, axes, y range and the colours handed to series added without one.
class GraphFormatParams {
public:
    static constexpr std::array<Engine::Color32, 12> AutoColors = {{
        {255, 0, 0, 192},
        {0, 0, 255, 192},
        {255, 255, 0, 192},
        {0, 255, 0, 192},
        {255, 0, 255, 192},
        {0, 255, 255, 192},
        {255, 128, 0, 192},
        {0, 128, 255, 192},
        {255, 255, 128, 192},
        {128, 255, 0, 192},
        {255, 128, 255, 192},
        {128, 255, 255, 192},
    }};

    GraphFormatParams(std::string title, std::string xAxisLabel, std::string yAxisLabel);
    // "Time" along x.
    GraphFormatParams(std::string title, std::string yAxisLabel);

    // The next of AutoColors, wrapping after the twelfth.
    Engine::Color32 NextAutoColor();

    std::string Title;
    AxisFormatParams XAxis;
    AxisFormatParams YAxis;
    bool UseManualYAxisRange = false;
    Engine::Vector2 ManualYAxisRange; // (min, max)

private:
    int m_NextAutoColorIndex = 0;
};

} // namespace PelkDebug
