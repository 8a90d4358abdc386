/*
 * Reduces a console message to its text and log type name, and writes both as JSON.
 */
#include "src/debug/json/ConsoleMessage.h"

#include "src/debug/ConsoleMessage.h"

#include <nlohmann/json.hpp>

namespace PelkDebug::Json {

namespace {

const char* LogTypeName(Engine::LogType type) {
    switch (type) {
        case Engine::LogType::Error:
            return "Error";
        case Engine::LogType::Assert:
            return "Assert";
        case Engine::LogType::Warning:
            return "Warning";
        case Engine::LogType::Log:
            return "Log";
        case Engine::LogType::Exception:
            return "Exception";
    }
    // Reached only by a value outside the listed enumerators, which is then reported as a plain
    // log.
    return "Log";
}

} // namespace

ConsoleMessage::ConsoleMessage(const PelkDebug::ConsoleMessage& source)
    : message(source.Message()), logType(LogTypeName(source.LogType)) {}

nlohmann::ordered_json ConsoleMessage::ToJson() const {
    // Two pairs led by string keys make an object, with the keys in this order.
    return {{"message", message}, {"logType", logType}};
}

} // namespace PelkDebug::Json
