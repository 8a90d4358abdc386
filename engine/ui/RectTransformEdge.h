/*
 * Left and Right place along x, Top and Bottom along y.
 */
#pragma once

namespace Engine::UI {

enum class RectTransformEdge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

} // namespace Engine::UI
