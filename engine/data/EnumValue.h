#pragma once

#include <cstdint>
#include <string>

namespace Engine {

// A named value of a registered enum.
struct EnumValue {
    std::string name;
    int64_t value = 0;
};

} // namespace Engine
