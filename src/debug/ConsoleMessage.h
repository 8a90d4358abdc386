#pragma once

#include "engine/core/LogType.h"

#include <string>

namespace PelkDebug {

// One log message as the console keeps it: the context is held by instance id, because the engine's handler
// may run on any thread and its context pointer lives only for the call.
struct ConsoleMessage {
    Engine::LogType type = Engine::LogType::Log;
    std::string message;
    std::string stackTrace;
    int contextId = 0;
    // When the menu took it in, on the menu's clock.
    float time = 0.0f;
};

} // namespace PelkDebug
