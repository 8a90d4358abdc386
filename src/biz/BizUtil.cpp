/*
 * Turns one stored setting into an ordered map of texts, from Base64 through JSON, and gives an
 * empty map when a step fails.
 */
#include "src/biz/BizUtil.h"

#include "engine/data/StoredSettings.h"
#include "engine/text/Base64.h"

#include <nlohmann/json.hpp>

namespace PelkBiz {

BizUtil::Preferences BizUtil::WebClientPreferences() {
    Preferences preferences;
    if (!Engine::StoredSettings::HasKey(WebClientPreferencesKey)) return preferences;
    const std::optional<std::string> text =
        Engine::Base64::Decode(Engine::StoredSettings::GetString(WebClientPreferencesKey));
    if (!text) return preferences;
    // Without exceptions, a syntax error yields a discarded value, which the object test turns
    // away.
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (!json.is_object()) return {};
    for (const auto& [key, value] : json.items()) {
        // One value that is no text voids the whole map: {"a":"1","b":2} gives nothing, not just
        // "a".
        if (!value.is_string()) return {};
        preferences[key] = value.get<std::string>();
    }
    return preferences;
}

} // namespace PelkBiz
