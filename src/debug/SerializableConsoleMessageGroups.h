#pragma once

#include "src/debug/ConsoleMessageGroup.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace PelkDebug {

// The stored form of the console's groups: {"Groups":[{"m_Name":…,"m_ToastLevel":…,"m_Order":…},…]}, compact, in
// list order. Contexts are never stored.
struct SerializableConsoleMessageGroups {
    std::vector<ConsoleMessageGroup> Groups;

    std::string ToJson() const;
    // Null when the text is not in the stored form. Missing keys keep their defaults (no name, `None`, order 0);
    // a level outside 0..4 reads as `None`.
    static std::optional<SerializableConsoleMessageGroups> FromJson(std::string_view text);
};

} // namespace PelkDebug
