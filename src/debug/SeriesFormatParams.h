#pragma once

#include "src/debug/GraphStyle.h"

#include "engine/core/math/Color32.h"

#include <string>

namespace PelkDebug {

// How one graph series looks.
struct SeriesFormatParams {
    std::string Name;
    Engine::Color32 PrimaryColor{0, 0, 0, 0};
    GraphStyle Style = GraphStyle::Line;
};

} // namespace PelkDebug
