/*
 * Names three texture filtering choices and fixes their numeric values.
 */
#pragma once

namespace Engine {

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };

} // namespace Engine
