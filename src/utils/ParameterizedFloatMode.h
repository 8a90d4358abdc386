/*
 * Selects the formula that ParameterizedFloat::Get applies to its parameter.
 */
#pragma once

namespace PelkUtils {

enum class ParameterizedFloatMode { Constant = 0, Linear = 1, Curve = 2, Sine = 3 };

} // namespace PelkUtils
