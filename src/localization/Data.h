#pragma once

#include <optional>
#include <string>

namespace PelkLocalization {

// A language or locale identifier split into its codes: "zh-Hans-CN" is language "zh", script "Hans",
// country "CN". Parsing accepts a 2-3 letter lower-case language code, then optionally a script code
// (upper-case letter, at least two lower-case letters) and a 2-letter upper-case country code, each
// after at most one non-word separator; "en_US" is invalid (the underscore is a word character).
struct Data {
    std::string Identifier;
    std::optional<std::string> CountryCode;
    std::string LanguageCode;
    std::optional<std::string> ScriptCode;

    Data() = default;
    // Throws ArgumentNullException ("identifier") for an empty text, ArgumentException ("Invalid format")
    // when it does not match.
    explicit Data(const std::string& identifier);
    // Joins the codes with "-"; an empty language code throws ArgumentNullException ("languageCode").
    Data(const std::string& languageCode, const std::string& scriptCode, const std::string& countryCode);

    static bool IsValid(const std::string& identifier);
    static bool IsValid(const std::string& languageCode, const std::string& /*scriptCode*/,
                        const std::string& /*countryCode*/) {
        return !languageCode.empty();
    }
    // en-US -> en, zh-Hans-CN -> zh-Hans, en and zh-Hans -> none. Throws like the parser.
    static std::optional<std::string> GetParentIdentifier(const std::string& identifier);

    // True for the unset value (nothing parsed yet).
    bool IsEmpty() const { return Identifier.empty() && LanguageCode.empty(); }
    friend bool operator==(const Data&, const Data&) = default;
};

} // namespace PelkLocalization
