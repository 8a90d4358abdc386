/*
 * Stores names with their values in a plain list that is searched from the front. Add keeps one
 * entry per name, which is why the lookups can stop at the first match; names compare
 * case-sensitively.
 */
#include "src/utils/NameValueCollection.h"

namespace PelkUtils {

void NameValueCollection::Add(std::string name, std::string value) {
    for (auto& [key, values] : m_Entries)
        if (key == name) {
            // Repeated values are kept, so adding 1 twice under a name makes Get return "1,1".
            values.push_back(std::move(value));
            return;
        }
    m_Entries.push_back({std::move(name), {std::move(value)}});
}

std::optional<std::string> NameValueCollection::Get(std::string_view name) const {
    for (const auto& [key, values] : m_Entries) {
        if (key != name) continue;
        // A name whose only value is empty yields an empty string, which differs from the absent
        // result below.
        std::string joined;
        for (size_t i = 0; i < values.size(); ++i)
            joined += (i ? "," : "") + values[i];
        return joined;
    }
    return std::nullopt;
}

std::vector<std::string> NameValueCollection::GetValues(std::string_view name) const {
    for (const auto& [key, values] : m_Entries)
        if (key == name) return values;
    return {};
}

std::vector<std::string> NameValueCollection::AllKeys() const {
    std::vector<std::string> keys;
    for (const auto& entry : m_Entries)
        keys.push_back(entry.first);
    return keys;
}

} // namespace PelkUtils
