#pragma once

#include <cstdint>

namespace PelkTouch {

// The same values as the engine's touch phases, so a record copies them unchanged.
enum class TouchPhase : int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Cancelled = 4 };

} // namespace PelkTouch
