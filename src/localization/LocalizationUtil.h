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

    template <class... A>
    static std::string GetStringFormat(const std::string& key, const std::string& value, const A&... args) {
        if (LocalizedStringReference* table = Find(key))
            return LocalizedStringReference::SafeFormat(table->GetString(key, value), args...);
        return LocalizedStringReference::SafeFormat(value, args...);
    }
    template <class... A>
    static std::string GetPluralStringFormat(const std::string& key, const std::string& value, float count,
                                             const A&... args) {
        if (LocalizedStringReference* table = Find(key))
            return LocalizedStringReference::SafeFormat(table->GetPluralString(key, value, count), args...);
        return LocalizedStringReference::SafeFormat(value, args...);
    }

private:
    // The first registered table holding the key for the current locale; logs the miss.
    static LocalizedStringReference* Find(const std::string& key);
};

} // namespace PelkLocalization
