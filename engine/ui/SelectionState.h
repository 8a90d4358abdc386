/*
 * When several states apply, the one with the higher value wins.
 */
#pragma once

namespace Engine::UI {

enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };

} // namespace Engine::UI
