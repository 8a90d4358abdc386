#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Base64 with the standard alphabet (A-Z, a-z, 0-9, '+', '/') and '=' padding. Bytes travel in std::string.
class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // Nullopt for anything that is not the canonical encoding of some bytes: a character outside the alphabet,
    // a length that is not a multiple of four, padding anywhere but at the end (or more than two '='), or
    // non-zero bits in the last character before the padding. ASCII white space (space, tab, CR, LF) between
    // characters is skipped, as text stored with line breaks is still Base64.
    static std::optional<std::string> Decode(std::string_view text);
};

} // namespace Engine
