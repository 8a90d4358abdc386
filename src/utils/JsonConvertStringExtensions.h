#pragma once

#include <string>
#include <string_view>

namespace PelkUtils {

// The member-name conversions of the JSON wrapper's naming policies.
class JsonConvertStringExtensions {
public:
    // "FooBar" and "fooBar" -> "foo_bar"; "URLPath" -> "u_r_l_path": "_" before every upper-case letter
    // but the first, everything lower-cased.
    static std::string PascalToUnderscoreCase(std::string_view words);
    // "foo_bar" -> "FooBar", "__a__b" -> "AB": split at "_", empty pieces dropped.
    static std::string UnderscoreWordsToPascalCase(std::string_view text);
    // The first character upper-cased, the rest unchanged.
    static std::string SingleWordToPascalCase(std::string_view word);
};

} // namespace PelkUtils
