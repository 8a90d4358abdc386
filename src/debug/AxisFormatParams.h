#pragma once

#include "engine/core/math/Color32.h"

#include <string>

namespace PelkDebug {

// A graph axis: its line colour (half-intensity opaque grey unless given) and its name.
struct AxisFormatParams {
    Engine::Color32 LineColor{128, 128, 128, 255};
    std::string Name;
};

} // namespace PelkDebug
