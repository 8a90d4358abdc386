#pragma once

namespace Engine {

// The numbering is part of the contract: touch records elsewhere copy these values unchanged.
enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Cancelled = 4 };

} // namespace Engine
