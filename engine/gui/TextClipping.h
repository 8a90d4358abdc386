#pragma once

namespace Engine {

// How a style's text that does not fit its rectangle is drawn: past the edges, or cut at them.
enum class TextClipping { Overflow = 0, Clip = 1 };

} // namespace Engine
