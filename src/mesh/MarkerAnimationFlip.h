/*
 * A marker's flip is one of three exclusive values; none combines both axes.
 */
#pragma once

namespace PelkMesh {

enum class MarkerAnimationFlip { None = 0, Horizontal = 1, Vertical = 2 };

} // namespace PelkMesh
