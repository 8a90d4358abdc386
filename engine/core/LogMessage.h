#pragma once
#include "engine/core/LogType.h"
#include <string>
namespace Engine {
class Object;
struct LogMessage {
    LogType type;
    std::string message;
    std::string stackTrace;
    const Object* context;
};
} // namespace Engine
