#pragma once

#include "engine/core/Event.h"
#include "engine/core/EventSink.h"
#include "src/localization/Data.h"
#include "src/localization/Language.h"

#include <optional>
#include <string>
#include <vector>

namespace PelkLocalization {

// The locale every string and localized asset follows: an identifier with its codes and the ordered
// languages to try. Every constructor normalizes the preferred languages: each entry is followed by its
// parents (unless already listed), "en" comes last, repeats are dropped; the locale's own identifier
// takes part only when no preferred languages are given. fr-CA, en-US gives fr-CA, fr, en-US, en.
class Locale {
public:
    Locale() = default; // the unset locale
    explicit Locale(const std::string& identifier, const std::vector<Language>& preferredLanguages = {});
    Locale(const std::string& languageCode, const std::string& scriptCode, const std::string& countryCode,
           const std::vector<Language>& preferredLanguages = {});
    Locale(Data data, const std::vector<Language>& preferredLanguages);

    const std::string& Identifier() const { return m_Data.Identifier; }
    const std::optional<std::string>& CountryCode() const { return m_Data.CountryCode; }
    const std::string& LanguageCode() const { return m_Data.LanguageCode; }
    const std::optional<std::string>& ScriptCode() const { return m_Data.ScriptCode; }
    const std::vector<Language>& PreferredLanguages() const { return m_PreferredLanguages; }
    bool IsEmpty() const { return m_Data.IsEmpty(); }

    static bool IsValid(const std::string& identifier) { return Data::IsValid(identifier); }
    static std::optional<std::string> GetParentIdentifier(const std::string& identifier) {
        return Data::GetParentIdentifier(identifier);
    }

    // Read lazily from the locale provider on first use.
    static const Locale& Current();
    // Replacing it with an equal locale does nothing; otherwise OnLocaleDidChange(old, new) is raised.
    static void SetCurrent(const Locale& locale);
    static Engine::EventSink<const Locale&, const Locale&> OnLocaleDidChange();

    // The four codes and the preferred languages are equal.
    friend bool operator==(const Locale& a, const Locale& b) {
        return a.m_Data.CountryCode == b.m_Data.CountryCode && a.m_Data.LanguageCode == b.m_Data.LanguageCode &&
               a.m_Data.ScriptCode == b.m_Data.ScriptCode && a.m_Data.Identifier == b.m_Data.Identifier &&
               a.m_PreferredLanguages == b.m_PreferredLanguages;
    }

private:
    void Normalize(const std::vector<Language>& preferredLanguages);

    Data m_Data;
    std::vector<Language> m_PreferredLanguages;
};

} // namespace PelkLocalization
