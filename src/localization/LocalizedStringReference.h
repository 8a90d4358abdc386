#pragma once

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/data/TextAsset.h"
#include "src/localization/LocalizedResourceReference.h"
#include "src/localization/LocalizedString.h"
#include "src/localization/LocalizedStringDictionary.h"

#include <map>
#include <string>
#include <tuple>
#include <type_traits>

namespace PelkLocalization {

// The arguments of a Format form do not begin with a text: a text there is the form's default value instead.
template <class... A>
concept NotADefaultText = sizeof...(A) == 0 ||
                          !std::is_convertible_v<const std::tuple_element_t<0, std::tuple<A...>>&, std::string>;

// A string table: a localized reference whose per-language asset is a table file. It loads a language's
// table on first use and answers lookups by key for one language or a locale (trying its preferred
// languages in order), falling back to a default text (the key itself where none is given).
class LocalizedStringReference : public LocalizedResourceReference<Engine::TextAsset> {
public:
    static constexpr const char* ExternTag = "[extern].";

    bool HasString(const std::string& key) { return HasString(key, Locale::Current()); }
    bool HasString(const std::string& key, const Language& language);
    bool HasString(const std::string& key, const Locale& locale);

    std::string GetString(const std::string& key) { return GetString(key, key); }
    std::string GetString(const std::string& key, const std::string& value) {
        return GetString(key, value, Locale::Current());
    }
    std::string GetString(const std::string& key, const std::string& value, const Language& language);
    std::string GetString(const std::string& key, const std::string& value, const Locale& locale);

    std::string GetPluralString(const std::string& key, float count) { return GetPluralString(key, key, count); }
    std::string GetPluralString(const std::string& key, const std::string& value, float count) {
        return GetPluralString(key, value, count, Locale::Current());
    }
    std::string GetPluralString(const std::string& key, const std::string& value, float count,
                                const Language& language);
    std::string GetPluralString(const std::string& key, const std::string& value, float count, const Locale& locale);

    // The text of the matching lookup formatted with the arguments. A text whose placeholders exceed the
    // arguments (or are malformed) is logged and returned unformatted. As with the plain lookups, a text right after
    // the key is the default value (GetStringFormat(key, value, args)); the forms without one default to the key.
    template <class... A>
    requires NotADefaultText<A...> std::string GetStringFormat(const std::string& key, const A&... args) {
        return SafeFormat(GetString(key), args...);
    }
    template <class... A>
    std::string GetStringFormat(const std::string& key, const Language& language, const A&... args) {
        return SafeFormat(GetString(key, key, language), args...);
    }
    template <class... A> std::string GetStringFormat(const std::string& key, const Locale& locale, const A&... args) {
        return SafeFormat(GetString(key, key, locale), args...);
    }
    template <class... A>
    std::string GetStringFormat(const std::string& key, const std::string& value, const A&... args) {
        return SafeFormat(GetString(key, value), args...);
    }
    template <class... A>
    std::string GetStringFormat(const std::string& key, const std::string& value, const Language& language,
                                const A&... args) {
        return SafeFormat(GetString(key, value, language), args...);
    }
    template <class... A>
    std::string GetStringFormat(const std::string& key, const std::string& value, const Locale& locale,
                                const A&... args) {
        return SafeFormat(GetString(key, value, locale), args...);
    }

    template <class... A> std::string GetPluralStringFormat(const std::string& key, float count, const A&... args) {
        return SafeFormat(GetPluralString(key, count), args...);
    }
    template <class... A>
    std::string GetPluralStringFormat(const std::string& key, float count, const Language& language, const A&... args) {
        return SafeFormat(GetPluralString(key, key, count, language), args...);
    }
    template <class... A>
    std::string GetPluralStringFormat(const std::string& key, float count, const Locale& locale, const A&... args) {
        return SafeFormat(GetPluralString(key, key, count, locale), args...);
    }
    template <class... A>
    std::string GetPluralStringFormat(const std::string& key, const std::string& value, float count, const A&... args) {
        return SafeFormat(GetPluralString(key, value, count), args...);
    }
    template <class... A>
    std::string GetPluralStringFormat(const std::string& key, const std::string& value, float count,
                                      const Language& language, const A&... args) {
        return SafeFormat(GetPluralString(key, value, count, language), args...);
    }
    template <class... A>
    std::string GetPluralStringFormat(const std::string& key, const std::string& value, float count,
                                      const Locale& locale, const A&... args) {
        return SafeFormat(GetPluralString(key, value, count, locale), args...);
    }

    LocalizedString GetLocalizedString(const std::string& key, const Language& language);
    LocalizedStringDictionary LoadLocalizedStringDictionary(const Language& language);
    // Empties the cache so tables load again.
    void Clear() { m_LanguageDictionary.clear(); }
    static bool IsKeyExtern(const std::string& key);

    template <class... A> static std::string SafeFormat(const std::string& text, const A&... args) {
        try {
            return Engine::Format(text, args...);
        } catch (const std::exception& e) {
            Engine::Log::Warning(std::string("[LocalizedStringReference] Could not format \"") + text +
                                 "\": " + e.what());
            return text;
        }
    }

private:
    std::map<std::string, LocalizedStringDictionary> m_LanguageDictionary;
};

} // namespace PelkLocalization
