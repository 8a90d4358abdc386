#pragma once

namespace PelkDebug {

// How a graph series is drawn.
enum class GraphStyle { Line = 0, Bar = 1 };

} // namespace PelkDebug
