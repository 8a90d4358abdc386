#pragma once

#include <span>
#include <string_view>

namespace PelkUtils {

// The standard table of named HTML character entities ("amp", "eacute", ...).
class HtmlEntities {
public:
    struct Entry {
        const char* name;
        int codePoint;
    };
    static std::span<const Entry> All();
    // The code point of a named entity (without '&' and ';'), or -1.
    static int CodePoint(std::string_view name);
};

} // namespace PelkUtils
