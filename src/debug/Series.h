#pragma once

#include "src/debug/SeriesFormatParams.h"

#include "engine/core/math/Vector2.h"

#include <functional>
#include <vector>

namespace PelkDebug {

// One plotted series: its look, its points (oldest first) and, when set, the value it samples once per frame.
class Series {
public:
    SeriesFormatParams Format;
    std::vector<Engine::Vector2> Data;
    std::function<float()> AutoSampleCallback;
};

} // namespace PelkDebug
