#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace PelkUtils {

struct JsonDictionary;

// A value the JSON wrapper's dictionary renderer meets: none, the kinds it writes (text, 32-bit integer,
// single and double precision numbers, bool, a nested dictionary), or any other kind (described by a
// text, skipped by the renderer).
struct JsonUnsupportedValue {
    std::string description;
};
using JsonDictionaryValue = std::variant<std::monostate, std::string, int32_t, float, double, bool,
                                         std::shared_ptr<JsonDictionary>, JsonUnsupportedValue>;

// A dictionary from text to values, in enumeration order.
struct JsonDictionary {
    std::vector<std::pair<std::string, JsonDictionaryValue>> entries;
};

} // namespace PelkUtils
