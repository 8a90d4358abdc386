#pragma once

#include "src/localization/Language.h"
#include "src/localization/Locale.h"

#include <string>
#include <vector>

namespace PelkLocalization {

// Where the current locale comes from: a stored override, then the device's locale from the
// localization plug-in, then "en-US".
class LocaleProvider {
public:
    static constexpr const char* StoredSettingKey = "PelkLocalization.LocaleProvider";
    static constexpr const char* EditorSettingKey = "PelkLocalization.LocaleProvider";
    static constexpr const char* PluginClass = "com.tovrel.PelkLocalization.Localization";
    static constexpr const char* PluginMethod = "_PelkLocalization_currentLocaleJson";

    // The record stored in the setting and answered by the plug-in.
    struct Json {
        std::string localeIdentifier;
        std::vector<std::string> preferredLanguageIdentifiers;
    };

    // Run at load time, before the first scene.
    static void Init();
    // Locale(identifier, preferred languages) from the records (stored, native, empty), normalized.
    static Locale GetLocale();
    static Json ReadFromNativePrefs();
    static Json ReadFromStoredSetting();
    static void WriteToStoredSetting(const Json& record);
    static void ClearStoredSetting();
    static Json ReadFromEditorSetting() { return {}; }
    static void WriteToEditorSetting(const Json&) {}
    static void ClearEditorSetting() {}

    // The first valid locale identifier of the records in order, else "en-US".
    static std::string GetLocaleIdentifier(const std::vector<Json>& records);
    // All preferred identifiers in record order, repeats and invalid ones dropped; else just "en".
    static std::vector<Language> GetPreferredLanguages(const std::vector<Json>& records);

    // Reads a record; malformed JSON (or not an object) reads as the empty record, with a warning that
    // names `source`.
    static Json Parse(const std::string& text, const char* source);
    static std::string ToJson(const Json& record, bool indented);
};

} // namespace PelkLocalization
