/*
 * The values work as bits: 1 bold, 2 italic, 3 both.
 */
#pragma once

namespace Engine::UI {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

} // namespace Engine::UI
