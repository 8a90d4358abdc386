/*
 * Turns the text of a table file into a map from key to entry. Parse first fills the plain Json
 * form, and the constructor then drops entries without a key and builds the map from the rest. A
 * second constructor applies the same rule to ready-made entries.
 */
#include "src/localization/LocalizedStringDictionary.h"

#include <nlohmann/json.hpp>

namespace PelkLocalization {

LocalizedStringDictionary::LocalizedStringDictionary(const Json& json) {
    for (const auto& entry : json.localizedStrings)
        if (!entry.key.empty()) insert_or_assign(entry.key, LocalizedString(entry));
}

LocalizedStringDictionary::LocalizedStringDictionary(const std::vector<LocalizedString>& strings) {
    for (const auto& entry : strings)
        if (!entry.Key().empty()) insert_or_assign(entry.Key(), entry);
}

bool LocalizedStringDictionary::Parse(const std::string& text, Json& out) {
    out = {};
    // Exceptions are turned off here, so malformed text gives a discarded value, which fails the
    // object check below.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return false;
    auto list = json.find("localizedStrings");
    if (list == json.end() || !list->is_array()) return false;
    auto text_of = [](const nlohmann::json& object, const char* key) {
        auto it = object.find(key);
        return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    for (const auto& item : *list) {
        if (!item.is_object()) continue;
        LocalizedString::Json entry;
        entry.reference = text_of(item, "reference");
        entry.comment = text_of(item, "comment");
        entry.key = text_of(item, "key");
        if (auto it = item.find("plural"); it != item.end() && it->is_boolean()) entry.plural = it->get<bool>();
        // A value that is not text keeps its place as an empty string, so plural indices do not
        // shift: ["a", 5, "b"] becomes "a", "", "b", and index 2 still finds "b".
        if (auto it = item.find("values"); it != item.end() && it->is_array())
            for (const auto& value : *it)
                entry.values.push_back(value.is_string() ? value.get<std::string>() : "");
        out.localizedStrings.push_back(std::move(entry));
    }
    return true;
}

} // namespace PelkLocalization
