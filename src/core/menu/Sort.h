/*
 * Names three sort values around zero, from -1 to 1.
 */
#pragma once

#include <cstdint>

namespace PelkCore::Menu {

enum class Sort : int32_t {
    Default = 0,
    Above = -1,
    Below = 1,
};

} // namespace PelkCore::Menu
