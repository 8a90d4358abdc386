#pragma once

namespace Engine::UI {

// How a scaled canvas fits a screen of another aspect than its reference resolution.
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

} // namespace Engine::UI
