#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace PelkDebug {
class ConsoleMessage;
}

namespace PelkDebug::Json {

// One console message in a bug report: its text and the name of its log type ("Error", "Assert", "Warning",
// "Log", "Exception").
struct ConsoleMessage {
    ConsoleMessage() = default;
    explicit ConsoleMessage(const PelkDebug::ConsoleMessage& source);

    std::string message;
    std::string logType;

    nlohmann::ordered_json ToJson() const;
};

} // namespace PelkDebug::Json
