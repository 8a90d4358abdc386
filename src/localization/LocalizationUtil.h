#pragma once

#include "engine/core/Asset.h"
#include "src/localization/LocalizedStringReference.h"

#include <string>
#include <vector>

namespace PelkLocalization {

// A registry of string tables searched in registration order: a lookup uses the first table that has the
// key for the current locale, whatever language or locale it names.
class LocalizationUtil {
public:
    static void AddLocalizedStringReference(Engine::Asset<LocalizedStringReference> reference);

    static std::string GetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& value, const Language& language);
    static std::string GetString(const std::string& key, const std::string& value, const Locale& locale);
    static std::string GetPluralString(const std::string& key, const std::string& value, float count);
    static std::string GetPluralString(const std::string& key, const std::string& value, float count,
                                       const Language& language);
    static std::string GetPluralString(const std::string& key, const std::string& value, float count,
                                       const Locale& locale);

    // The found text (or the default value) formatted with the arguments; the language or locale forms look the
    // key up for that language or locale.
    template <class... A>
    static std::string GetStringFormat(const std::string& key, const std::string& value, const A&... args) {
        return LocalizedStringReference::SafeFormat(GetString(key, value), args...);
    }
    template <class... A>
    static std::string GetStringFormat(const std::string& key, const std::string& value, const Language& language,
                                       const A&... args) {
        return LocalizedStringReference::SafeFormat(GetString(key, value, language), args...);
    }
    template <class... A>
    static std::string GetStringFormat(const std::string& key, const std::string& value, const Locale& locale,
                                       const A&... args) {
        return LocalizedStringReference::SafeFormat(GetString(key, value, locale), args...);
    }
    template <class... A>
    static std::string GetPluralStringFormat(const std::string& key, const std::string& value, float count,
                                             const A&... args) {
        return LocalizedStringReference::SafeFormat(GetPluralString(key, value, count), args...);
    }
    template <class... A>
    static std::string GetPluralStringFormat(const std::string& key, const std::string& value, float count,
                                             const Language& language, const A&... args) {
        return LocalizedStringReference::SafeFormat(GetPluralString(key, value, count, language), args...);
    }
    template <class... A>
    static std::string GetPluralStringFormat(const std::string& key, const std::string& value, float count,
                                             const Locale& locale, const A&... args) {
        return LocalizedStringReference::SafeFormat(GetPluralString(key, value, count, locale), args...);
    }

private:
    // The first registered table holding the key for the current locale; logs the miss.
    static LocalizedStringReference* Find(const std::string& key);
};

} // namespace PelkLocalization
