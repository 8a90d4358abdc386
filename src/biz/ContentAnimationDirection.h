#pragma once

namespace PelkBiz {

// The way an overlay content moves while it turns on; it leaves the opposite way.
enum class ContentAnimationDirection { None = 0, Right = 1, Down = 2, Left = 3, Up = 4 };

} // namespace PelkBiz
