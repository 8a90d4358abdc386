/*
 * Splits a language identifier into language, script and country codes, or joins given codes into
 * an identifier. Match does the recognising for both the parsing constructor and IsValid, and
 * GetParentIdentifier parses by constructing a Data before it drops the country. Joining checks
 * only that there is a language code, so a joined identifier need not match the pattern.
 */
#include "src/localization/Data.h"

#include "engine/core/Exceptions.h"

#include <vector>

namespace PelkLocalization {

namespace {

bool Lower(char c) {
    return c >= 'a' && c <= 'z';
}
bool Upper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool NonWord(char c) {
    // Works byte by byte, so each byte of a non-ASCII character counts as a non-word character.
    return !(Lower(c) || Upper(c) || (c >= '0' && c <= '9') || c == '_');
}

// The codes of a language identifier, as the pattern below matches them.
struct LanguageCodes {
    std::string language, script, country;
};

// Matches ^([a-z]{2,3})\W?([A-Z][a-z]{2,})?\W?([A-Z]{2})?$, trying the alternatives in the order a
// backtracking matcher would (greedy first), so the codes come out as that pattern's groups.
bool Match(const std::string& s, LanguageCodes& out) {
    const size_t n = s.size();
    // Three letters are tried first: "fil" uses them all, while "en-US" fails on its third
    // character and matches with two.
    for (size_t langLen : {size_t{3}, size_t{2}}) {
        if (n < langLen) continue;
        bool lower = true;
        for (size_t i = 0; i < langLen; ++i)
            lower = lower && Lower(s[i]);
        if (!lower) continue;
        // Each separator is optional and tried as present first. "enUS" therefore parses like
        // "en-US", and "en-" passes as plain "en".
        for (size_t sep1 : {size_t{1}, size_t{0}}) {
            size_t at = langLen;
            if (sep1 && !(at < n && NonWord(s[at]))) continue;
            at += sep1;
            // The script: an upper-case letter and at least two lower-case ones, longest first; or none.
            size_t longest = 0;
            if (at < n && Upper(s[at]))
                while (at + 1 + longest < n && Lower(s[at + 1 + longest]))
                    ++longest;
            std::vector<size_t> scriptLengths;
            // k counts the lower-case letters and k + 1 adds the capital: "Hans" yields 4, then 3,
            // then 0 for no script. Stopping at 2 also keeps the unsigned k from wrapping.
            for (size_t k = longest; k >= 2; --k)
                scriptLengths.push_back(k + 1);
            scriptLengths.push_back(0);
            for (size_t scriptLen : scriptLengths) {
                for (size_t sep2 : {size_t{1}, size_t{0}}) {
                    size_t pos = at + scriptLen;
                    if (sep2 && !(pos < n && NonWord(s[pos]))) continue;
                    pos += sep2;
                    // The country must end the text exactly; the length test comes first and keeps
                    // both index reads in range.
                    const bool country = pos + 2 == n && Upper(s[pos]) && Upper(s[pos + 1]);
                    if (!country && pos != n) continue;
                    // The result is written only on a full match. In "zh-Hans-CN" the script
                    // starts at 3 and the country at 8, and 8 + 2 is the length of 10.
                    out.language = s.substr(0, langLen);
                    out.script = s.substr(at, scriptLen);
                    out.country = country ? s.substr(pos, 2) : std::string();
                    return true;
                }
            }
        }
    }
    return false;
}

} // namespace

Data::Data(const std::string& identifier) {
    if (identifier.empty()) throw Engine::ArgumentNullException("Value cannot be null.", "identifier");
    LanguageCodes codes;
    if (!Match(identifier, codes)) throw Engine::ArgumentException("Invalid format", "identifier");
    // The text is kept as written, separators included, so "enUS" and "en-US" have equal codes but
    // compare unequal.
    Identifier = identifier;
    LanguageCode = codes.language;
    // An absent code stays nullopt instead of becoming an empty string, which GetParentIdentifier
    // relies on.
    if (!codes.script.empty()) ScriptCode = codes.script;
    if (!codes.country.empty()) CountryCode = codes.country;
}

Data::Data(const std::string& languageCode, const std::string& scriptCode, const std::string& countryCode) {
    if (languageCode.empty()) throw Engine::ArgumentNullException("Value cannot be null.", "languageCode");
    LanguageCode = languageCode;
    Identifier = languageCode;
    if (!scriptCode.empty()) {
        ScriptCode = scriptCode;
        Identifier += "-" + scriptCode;
    }
    if (!countryCode.empty()) {
        CountryCode = countryCode;
        Identifier += "-" + countryCode;
    }
}

bool Data::IsValid(const std::string& identifier) {
    LanguageCodes codes;
    return !identifier.empty() && Match(identifier, codes);
}

std::optional<std::string> Data::GetParentIdentifier(const std::string& identifier) {
    const Data data(identifier);
    // Only a country is ever dropped; a script alone does not lead to a parent.
    if (!data.CountryCode) return std::nullopt;
    // Joined with "-" whatever the input used: "zhHansCN" gives "zh-Hans".
    if (data.ScriptCode) return data.LanguageCode + "-" + *data.ScriptCode;
    return data.LanguageCode;
}

} // namespace PelkLocalization
