#pragma once

namespace Engine::UI {

// Wrap breaks lines at the rectangle's width; Overflow lets them run past it.
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };

} // namespace Engine::UI
