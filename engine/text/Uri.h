#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// An absolute address, split into its parts as written (escapes are kept), and the decoding of its query.
class Uri {
public:
    // One "name=value" of a query, decoded. A part without '=' has no name (its text is the value).
    struct QueryParameter {
        std::optional<std::string> name;
        std::string value;
    };

    // Nullopt unless the text is an absolute address: a scheme (a letter, then letters, digits, '+', '-', '.'),
    // ':', and, for an address with "//", an authority without white space or control characters.
    static std::optional<Uri> TryCreateAbsolute(std::string_view text);

    const std::string& Scheme() const { return m_Scheme; }
    // The user, host and port part after "//" ("" when there is none).
    const std::string& Authority() const { return m_Authority; }
    const std::string& Path() const { return m_Path; }
    // After '?' and before '#', without the '?'; "" when there is none.
    const std::string& Query() const { return m_Query; }
    const std::string& Fragment() const { return m_Fragment; }

    // "%41" reads as "A"; a '%' without two hexadecimal digits after it stays as it is.
    static std::string UnescapeDataString(std::string_view text);
    // The query split at '&' (a leading '?' skipped, empty parts dropped), each part at its first '=', with '+'
    // read as a space and percent escapes decoded, in the order written.
    static std::vector<QueryParameter> ParseQueryString(std::string_view query);

private:
    std::string m_Scheme, m_Authority, m_Path, m_Query, m_Fragment;
};

} // namespace Engine
