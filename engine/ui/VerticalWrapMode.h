#pragma once

namespace Engine::UI {

// Truncate drops the lines that do not fit the rectangle's height; Overflow keeps them.
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

} // namespace Engine::UI
