/*
 * Selects the source ParameterizedColor::GetColor reads; None gives transparent black.
 */
#pragma once

namespace PelkUtils {

enum class ParameterizedColorMode { Constant = 0, Gradient = 1, None = 2 };

} // namespace PelkUtils
