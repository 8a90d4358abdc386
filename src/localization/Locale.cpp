/*
 * Builds locales with a finished list of languages to try, and holds the current locale with the
 * event for its change. The value constructors fill m_Data first and then call Normalize, which
 * may take the identifier from it. Current() fills g_Current from LocaleProvider while it is empty
 * and raises no event; SetCurrent replaces it and raises one. The static reset goes back to the
 * empty locale and drops the subscribers, so the next Current() asks the provider again.
 */
#include "src/localization/Locale.h"

#include "engine/core/StaticResets.h"
#include "src/localization/LocaleProvider.h"

#include <algorithm>

namespace PelkLocalization {

namespace {
Locale g_Current;
Engine::Event<const Locale&, const Locale&> g_OnLocaleDidChange;

void ResetLocale() {
    g_Current = Locale();
    g_OnLocaleDidChange.Clear();
}
ENGINE_STATIC_RESET(ResetLocale);
} // namespace

Locale::Locale(const std::string& identifier, const std::vector<Language>& preferredLanguages) : m_Data(identifier) {
    Normalize(preferredLanguages);
}

Locale::Locale(const std::string& languageCode, const std::string& scriptCode, const std::string& countryCode,
               const std::vector<Language>& preferredLanguages)
    : m_Data(languageCode, scriptCode, countryCode) {
    Normalize(preferredLanguages);
}

Locale::Locale(Data data, const std::vector<Language>& preferredLanguages) : m_Data(std::move(data)) {
    Normalize(preferredLanguages);
}

void Locale::Normalize(const std::vector<Language>& preferredLanguages) {
    std::vector<std::string> list;
    for (const auto& language : preferredLanguages)
        list.push_back(language.Identifier());
    if (list.empty()) list.push_back(m_Data.Identifier);
    auto listed = [&](const std::string& id) { return std::find(list.begin(), list.end(), id) != list.end(); };
    for (size_t i = 0; i < list.size(); ++i) {
        std::optional<std::string> parent = Data::IsValid(list[i]) ? Data::GetParentIdentifier(list[i]) : std::nullopt;
        // The ++i steps onto the inserted parent, so the outer loop goes on after it. The walk
        // stops at a parent that is already listed, which keeps its own place: en-US, fr, en stays
        // as it is, and the "en" added below is then dropped as a repeat.
        while (parent && !parent->empty() && !listed(*parent)) {
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(++i), *parent);
            parent = Data::GetParentIdentifier(*parent);
        }
    }
    list.push_back("en");
    m_PreferredLanguages.clear();
    std::vector<std::string> seen;
    for (const auto& id : list) {
        if (std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
        seen.push_back(id);
        // The own identifier may come from parts that do not parse; it keeps its codes as they are.
        if (id == m_Data.Identifier && !Data::IsValid(id))
            m_PreferredLanguages.emplace_back(m_Data);
        else
            m_PreferredLanguages.emplace_back(id);
    }
}

const Locale& Locale::Current() {
    if (g_Current.IsEmpty()) g_Current = LocaleProvider::GetLocale();
    return g_Current;
}

void Locale::SetCurrent(const Locale& locale) {
    if (locale == g_Current) return;
    // Copied before the assignment, so listeners get the old value while Current() already answers
    // with the new one.
    const Locale old = g_Current;
    g_Current = locale;
    g_OnLocaleDidChange.Raise(old, g_Current);
}

Engine::EventSink<const Locale&, const Locale&> Locale::OnLocaleDidChange() {
    return g_OnLocaleDidChange;
}

} // namespace PelkLocalization
