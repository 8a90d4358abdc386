#pragma once

#include "engine/core/FormatArg.h"
#include "engine/core/LogType.h"

#include <exception>
#include <span>
#include <string_view>

namespace Engine {

class Object;

// The log's replaceable handler (Log::SetLogHandler). Log calls reach it on the logging thread, so an
// implementation must be thread-safe. A handler that wants the platform output kept saves the handler it replaced
// and passes each call on to it unchanged.
class ILogHandler {
public:
    virtual ~ILogHandler() = default;
    // `format` with `args` is a composite format (Format.h); the log has already checked that they match.
    virtual void LogFormat(LogType type, const Object* context, std::string_view format,
                           std::span<const FormatArg> args) = 0;
    // Anything thrown that is not a std::exception arrives as an Engine::Exception "unknown".
    virtual void LogException(const std::exception& exception, const Object* context) = 0;
};

} // namespace Engine
