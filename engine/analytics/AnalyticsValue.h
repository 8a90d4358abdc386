#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace Engine {

// One value of an analytics event: text, an integer, a 32-bit float or a flag.
using AnalyticsValue = std::variant<std::string, int64_t, float, bool>;

} // namespace Engine
