/*
 * The axis along which a Gradient changes colour.
 */
#pragma once

namespace PelkUtils {

enum class GradientOrientation { Horizontal = 0, Vertical = 1 };

} // namespace PelkUtils
