/*
 * Names the anti-aliasing levels, numbered upward from none to high.
 */
#pragma once

#include <cstdint>

namespace Aerivo {

enum class DeviceUtilAntiAliasLevel : int32_t { None = 0, Low = 1, Medium = 2, High = 3 };

} // namespace Aerivo
