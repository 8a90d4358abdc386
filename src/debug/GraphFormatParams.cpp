/*
 * Fills in a graph's title and axis names and deals out automatic series colours.
 */
#include "src/debug/GraphFormatParams.h"

namespace PelkDebug {

GraphFormatParams::GraphFormatParams(std::string title, std::string xAxisLabel, std::string yAxisLabel)
    : Title(std::move(title)) {
    XAxis.Name = std::move(xAxisLabel);
    YAxis.Name = std::move(yAxisLabel);
}

GraphFormatParams::GraphFormatParams(std::string title, std::string yAxisLabel)
    : GraphFormatParams(std::move(title), "Time", std::move(yAxisLabel)) {}

Engine::Color32 GraphFormatParams::NextAutoColor() {
    const Engine::Color32 color = AutoColors[static_cast<size_t>(m_NextAutoColorIndex)];
    // After index 11 comes 12 % 12 = 0. The index counts colours handed out, so removing a series
    // does not free its colour.
    m_NextAutoColorIndex = (m_NextAutoColorIndex + 1) % static_cast<int>(AutoColors.size());
    return color;
}

} // namespace PelkDebug
