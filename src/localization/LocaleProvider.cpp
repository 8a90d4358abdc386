/*
 * Works out the locale to start with from two JSON records, one stored in the settings and one
 * answered by the native plug-in. GetLocale reads both through Parse, takes a single identifier
 * from the first record that has a valid one, merges the preferred languages of all records, and
 * lets the Locale constructor expand them. Reading failures turn into empty records, so the other
 * record or the built-in defaults take over.
 */
#include "src/localization/LocaleProvider.h"

#include "engine/core/LoadTimeRoutines.h"
#include "engine/core/Log.h"
#include "engine/data/StoredSettings.h"
#include "engine/native/NativePlugins.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace PelkLocalization {

namespace {} // namespace

void LocaleProvider::Init() {
    // The plug-in class is looked up on every call through the registry, so there is no handle to make;
    // asking once here reports a missing plug-in at start-up rather than at the first text.
    Engine::NativePlugins::Get().Find(PluginClass);
}

namespace {
void InitLocaleProvider() {
    LocaleProvider::Init();
}
} // namespace
ENGINE_LOAD_TIME_ROUTINE(BeforeSceneLoad, 10, InitLocaleProvider);

LocaleProvider::Json LocaleProvider::Parse(const std::string& text, const char* source) {
    Json record;
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so takes the same way out as a bare array or number.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        Engine::Log::Warning(std::string("[LocaleProvider] Malformed locale JSON from ") + source + "; ignored.");
        return record;
    }
    // A missing field, or one of the wrong type, leaves the record's default. Identifiers are not
    // validated here; GetLocaleIdentifier and GetPreferredLanguages do that.
    if (auto it = json.find("localeIdentifier"); it != json.end() && it->is_string())
        record.localeIdentifier = it->get<std::string>();
    if (auto it = json.find("preferredLanguageIdentifiers"); it != json.end() && it->is_array())
        for (const auto& entry : *it)
            if (entry.is_string()) record.preferredLanguageIdentifiers.push_back(entry.get<std::string>());
    return record;
}

std::string LocaleProvider::ToJson(const Json& record, bool indented) {
    nlohmann::ordered_json json;
    json["localeIdentifier"] = record.localeIdentifier;
    json["preferredLanguageIdentifiers"] = record.preferredLanguageIdentifiers;
    return json.dump(indented ? 4 : -1);
}

LocaleProvider::Json LocaleProvider::ReadFromNativePrefs() {
    const Engine::NativeCallResult answer = Engine::NativePlugins::Get().CallStatic(PluginClass, PluginMethod);
    if (!answer.Ok()) return {}; // the registry has logged why
    return Parse(answer.value.AsString(), PluginClass);
}

LocaleProvider::Json LocaleProvider::ReadFromStoredSetting() {
    // The fallback is an empty record as JSON, so a setting that was never written parses without
    // the warning.
    return Parse(Engine::StoredSettings::GetString(StoredSettingKey, ToJson({}, false)), StoredSettingKey);
}

// Changes the setting only: Locale::Current() keeps the locale it has already read.
void LocaleProvider::WriteToStoredSetting(const Json& record) {
    Engine::StoredSettings::SetString(StoredSettingKey, ToJson(record, true));
}

void LocaleProvider::ClearStoredSetting() {
    Engine::StoredSettings::DeleteKey(StoredSettingKey);
}

std::string LocaleProvider::GetLocaleIdentifier(const std::vector<Json>& records) {
    for (const auto& record : records)
        if (Data::IsValid(record.localeIdentifier)) return record.localeIdentifier;
    return "en-US";
}

std::vector<Language> LocaleProvider::GetPreferredLanguages(const std::vector<Json>& records) {
    std::vector<std::string> ids;
    for (const auto& record : records)
        for (const auto& id : record.preferredLanguageIdentifiers)
            if (Data::IsValid(id) && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    // The list is never empty, so a locale from GetLocale does not fall back on its own identifier
    // for its languages.
    if (ids.empty()) ids.push_back("en");
    std::vector<Language> languages;
    for (const auto& id : ids)
        languages.emplace_back(id);
    return languages;
}

Locale LocaleProvider::GetLocale() {
    const Json native = ReadFromNativePrefs();
    const Json stored = ReadFromStoredSetting();
    // Order is priority. A stored fr-CA with languages [fr-CA] and a native en-US with [en-US,
    // fr-CA] give the identifier fr-CA and the languages fr-CA, en-US, which Locale expands to
    // fr-CA, fr, en-US, en.
    const std::vector<Json> records{stored, native, Json{}};
    return Locale(GetLocaleIdentifier(records), GetPreferredLanguages(records));
}

} // namespace PelkLocalization
