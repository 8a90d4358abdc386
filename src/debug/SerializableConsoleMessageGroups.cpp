/*
 * Writes the console's groups as JSON text and reads them back. Reading is all or nothing: one
 * entry of the wrong shape discards the whole result, while an absent key is simply skipped.
 */
#include "src/debug/SerializableConsoleMessageGroups.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace PelkDebug {

std::string SerializableConsoleMessageGroups::ToJson() const {
    nlohmann::ordered_json groups = nlohmann::ordered_json::array();
    for (const ConsoleMessageGroup& group : Groups)
        groups.push_back({{"m_Name", group.Name()},
                          {"m_ToastLevel", static_cast<int>(group.ToastLevel())},
                          {"m_Order", group.Order()}});
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    root["Groups"] = std::move(groups);
    return root.dump();
}

std::optional<SerializableConsoleMessageGroups> SerializableConsoleMessageGroups::FromJson(std::string_view text) {
    // With exceptions turned off, malformed text yields a discarded value, which fails the object
    // test below.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object()) return std::nullopt;
    const auto groups = root.find("Groups");
    if (groups == root.end() || !groups->is_array()) return std::nullopt;
    SerializableConsoleMessageGroups result;
    for (const nlohmann::json& entry : *groups) {
        if (!entry.is_object()) return std::nullopt;
        ConsoleMessageGroup group;
        if (const auto name = entry.find("m_Name"); name != entry.end()) {
            if (!name->is_string()) return std::nullopt;
            group.SetName(name->get<std::string>());
        }
        if (const auto level = entry.find("m_ToastLevel"); level != entry.end()) {
            if (!level->is_number_integer()) return std::nullopt;
            const int64_t value = level->get<int64_t>();
            // An integer level out of range, such as 9, becomes None and the entry is kept, unlike
            // a level of another type, which rejects the text.
            group.SetToastLevel(value >= 0 && value <= static_cast<int>(ConsoleMessageLevel::Messages)
                                    ? static_cast<ConsoleMessageLevel>(value)
                                    : ConsoleMessageLevel::None);
        }
        if (const auto order = entry.find("m_Order"); order != entry.end()) {
            if (!order->is_number_integer()) return std::nullopt;
            const int64_t value = order->get<int64_t>();
            // Checked before narrowing to int: an order of 3000000000 fits int64_t but not int, so
            // the text is refused.
            if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
            group.SetOrder(static_cast<int>(value));
        }
        result.Groups.push_back(std::move(group));
    }
    return result;
}

} // namespace PelkDebug
