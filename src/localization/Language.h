/*
 * Wraps a Data value as a language: the constructors parse or join through Data, and the accessors
 * and static checks pass its answers on.
 */
#pragma once

#include "src/localization/Data.h"

#include <optional>
#include <string>
#include <vector>

namespace PelkLocalization {

// A language identifier ("fr", "pt-BR", "zh-Hans") with its codes.
class Language {
public:
    // Leaves the identifier and the language code empty.
    Language() = default;
    // Throws as Data's parser does for empty or malformed text.
    explicit Language(const std::string& identifier) : m_Data(identifier) {}
    // Only an empty language code is refused; the form of the codes is not checked.
    Language(const std::string& languageCode, const std::string& scriptCode, const std::string& countryCode)
        : m_Data(languageCode, scriptCode, countryCode) {}
    explicit Language(Data data) : m_Data(std::move(data)) {}

    // The reference points into this object and must not outlive it.
    const std::string& Identifier() const { return m_Data.Identifier; }
    const std::optional<std::string>& CountryCode() const { return m_Data.CountryCode; }
    const std::string& LanguageCode() const { return m_Data.LanguageCode; }
    const std::optional<std::string>& ScriptCode() const { return m_Data.ScriptCode; }

    static bool IsValid(const std::string& identifier) { return Data::IsValid(identifier); }
    static std::optional<std::string> GetParentIdentifier(const std::string& identifier) {
        return Data::GetParentIdentifier(identifier);
    }

    // The languages localized references are seeded with.
    static const std::vector<Language>& DefaultLanguages();

    // Compares the identifier text as well as the codes.
    friend bool operator==(const Language&, const Language&) = default;

private:
    Data m_Data;
};

} // namespace PelkLocalization
