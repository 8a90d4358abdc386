#include "src/localization/Data.h"

#include "engine/core/Exceptions.h"

#include <regex>

namespace PelkLocalization {

namespace {
const std::regex& Pattern() {
    static const std::regex pattern(R"(^([a-z]{2,3})\W?([A-Z][a-z]{2,})?\W?([A-Z]{2})?$)");
    return pattern;
}
} // namespace

Data::Data(const std::string& identifier) {
    if (identifier.empty()) throw Engine::ArgumentNullException("Value cannot be null.", "identifier");
    std::smatch match;
    if (!std::regex_match(identifier, match, Pattern()))
        throw Engine::ArgumentException("Invalid format", "identifier");
    Identifier = identifier;
    LanguageCode = match[1].str();
    if (match[2].matched) ScriptCode = match[2].str();
    if (match[3].matched) CountryCode = match[3].str();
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
    return !identifier.empty() && std::regex_match(identifier, Pattern());
}

std::optional<std::string> Data::GetParentIdentifier(const std::string& identifier) {
    const Data data(identifier);
    if (!data.CountryCode) return std::nullopt;
    if (data.ScriptCode) return data.LanguageCode + "-" + *data.ScriptCode;
    return data.LanguageCode;
}

} // namespace PelkLocalization
