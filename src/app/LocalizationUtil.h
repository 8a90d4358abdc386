#pragma once

#include "src/localization/Locale.h"
#include "src/localization/LocalizedStringReference.h"

#include <string>

namespace PelkApp {

// The app shell's own string table, read from the built-in resource "PelkApp/Strings" on first use and kept.
// Without the table every lookup answers its default text (the table's absence is logged once).
class LocalizationUtil {
public:
    static constexpr const char* StringsResourcePath = "PelkApp/Strings";

    static std::string GetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& value,
                                 const PelkLocalization::Locale& locale);

    template <class... A>
    static std::string GetStringFormat(const std::string& key, const std::string& value, const A&... args) {
        return PelkLocalization::LocalizedStringReference::SafeFormat(GetString(key, value), args...);
    }
    template <class... A>
    static std::string GetStringFormat(const std::string& key, const std::string& value,
                                       const PelkLocalization::Locale& locale, const A&... args) {
        return PelkLocalization::LocalizedStringReference::SafeFormat(GetString(key, value, locale), args...);
    }

    // Null when the table is missing.
    static PelkLocalization::LocalizedStringReference* Strings();
};

} // namespace PelkApp
