#pragma once

#include <cstdint>

namespace PelkPlatform {

// The value is also the index into the settings registry's environment list.
enum class Environment : int32_t {
    Production = 0,
    Staging = 1,
    Development = 2,
};

} // namespace PelkPlatform
