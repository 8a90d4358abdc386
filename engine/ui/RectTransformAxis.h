/*
 * The values serve as axis indices: 0 selects x, 1 selects y.
 */
#pragma once

namespace Engine::UI {

enum class RectTransformAxis { Horizontal = 0, Vertical = 1 };

} // namespace Engine::UI
