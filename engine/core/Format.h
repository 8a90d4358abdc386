#pragma once

#include "engine/core/FormatArg.h"

#include <span>
#include <string>
#include <string_view>

// Composite formatting: "{index[,alignment][:format]}" items, "{{" and "}}" for literal braces. Numbers use the
// invariant culture ('.' decimal point, ',' group separator). Standard numeric formats: D, F, N, X, E, G, P, R with
// an optional precision; anything else is a custom pattern of '0', '#', '.', ',', '%', 'E0', quoted literals and
// up to three ';' sections. A malformed format string or a format that does not apply to its value throws
// FormatException naming the format string.
namespace Engine {

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args);

// Appends one value formatted with an item's format string (empty: the default conversion). Returns false when the
// format does not apply to the value (e.g. "D" on a float or an unknown letter).
bool AppendFormatted(std::string& out, const FormatArg& arg, std::string_view format);

template <class... Args> std::string Format(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatArgs(format, {});
    } else {
        const FormatArg list[] = {MakeFormatArg(args)...};
        return FormatArgs(format, list);
    }
}

// The default text of a value, as Format prints it for "{0}".
template <class T> std::string ToString(const T& value) {
    std::string out;
    AppendFormatted(out, MakeFormatArg(value), {});
    return out;
}

// The value with one item's format string applied, as Format prints it for "{0:<format>}".
std::string ToStringWithFormat(const FormatArg& arg, std::string_view format);

template <class T> std::string ToString(const T& value, std::string_view format) {
    return ToStringWithFormat(MakeFormatArg(value), format);
}

} // namespace Engine
