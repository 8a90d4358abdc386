/*
 * Decides whether state changes tint the target graphic; None leaves it untinted.
 */
#pragma once

namespace Engine::UI {

enum class SelectableTransition { None = 0, ColorTint = 1 };

} // namespace Engine::UI
