#pragma once

#include "engine/core/LogType.h"

#include <string>

namespace Engine {

class Object;

struct LogMessage {
    LogType type = LogType::Log;
    std::string message;
    // Empty unless the platform can capture one.
    std::string stackTrace;
    // The object the message is about, for tools that select it; only valid during the handler call.
    const Object* context = nullptr;
};

} // namespace Engine
