/*
 * Converts identifiers between PascalCase and underscore form, one byte at a time with the C
 * character functions. The two directions are not exact inverses: fooBar becomes foo_bar, which
 * comes back as FooBar.
 */
#include "src/utils/JsonConvertStringExtensions.h"

#include <cctype>

namespace PelkUtils {

std::string JsonConvertStringExtensions::PascalToUnderscoreCase(std::string_view words) {
    std::string out;
    for (size_t i = 0; i < words.size(); ++i) {
        // The character functions need a non-negative value, and a plain char may be negative.
        const auto c = static_cast<unsigned char>(words[i]);
        if (i > 0 && std::isupper(c)) out += '_';
        out += static_cast<char>(std::tolower(c));
    }
    return out;
}

std::string JsonConvertStringExtensions::UnderscoreWordsToPascalCase(std::string_view text) {
    std::string out;
    size_t start = 0;
    // A start equal to the size is still allowed and finds an empty last piece; the next start,
    // size + 1, ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('_', start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) out += SingleWordToPascalCase(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

std::string JsonConvertStringExtensions::SingleWordToPascalCase(std::string_view word) {
    std::string out(word);
    if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

} // namespace PelkUtils
