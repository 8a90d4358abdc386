#pragma once

#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"
#include "engine/core/LogMessage.h"
#include "engine/core/LogType.h"

#include <exception>
#include <functional>
#include <string>
#include <string_view>

// The process-wide log. A message goes to the console (stderr, unless disabled or below the console level) and
// then to every handler, on the thread that logged. Handlers can be added and removed from any thread; a message
// is delivered to the handlers registered when its dispatch began, so a handler removed on one thread may still
// receive a message that another thread is dispatching. A handler that throws is skipped. A handler that logs is
// dispatched to again, up to a nesting depth beyond which nested messages reach only the console.
namespace Engine {

class Object;

class Log {
public:
    using Handler = std::function<void(const LogMessage&)>;

    static void Info(std::string_view message, const Object* context = nullptr);
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);
    // Logs the message with type Assert when the condition is false.
    static void Assert(bool condition, std::string_view message, const Object* context = nullptr);
    // Logs "<TypeName>: <what>" with type Exception.
    static void Exception(const std::exception& exception, const Object* context = nullptr);
    static void Exception(std::exception_ptr exception, const Object* context = nullptr);
    static void Write(LogType type, std::string_view message, const Object* context = nullptr);

    // A malformed format string is logged as an error instead of throwing out of the log call.
    template <class... A> static void InfoFormat(std::string_view format, const A&... args) {
        WriteFormat(LogType::Log, format, args...);
    }
    template <class... A> static void WarningFormat(std::string_view format, const A&... args) {
        WriteFormat(LogType::Warning, format, args...);
    }
    template <class... A> static void ErrorFormat(std::string_view format, const A&... args) {
        WriteFormat(LogType::Error, format, args...);
    }

    // "<TypeName>: <what>": the engine exception's TypeName(), otherwise the class name without namespace;
    // "Exception: unknown" for anything that is not a std::exception.
    static std::string DescribeException(const std::exception& exception);
    static std::string DescribeException(std::exception_ptr exception);

    // Returns an id for RemoveHandler; throws ArgumentNullException for an empty handler.
    static int AddHandler(Handler handler);
    // Unknown ids are ignored.
    static void RemoveHandler(int id);

    static void SetConsoleEnabled(bool enabled);
    static bool IsConsoleEnabled();
    // The console skips messages less severe than this level (Log < Warning < Error, Assert, Exception).
    static void SetMinimumConsoleLevel(LogType level);
    static LogType GetMinimumConsoleLevel();

    // Removes every handler and restores the console defaults.
    static void ResetForTests();

private:
    template <class... A> static void WriteFormat(LogType type, std::string_view format, const A&... args) {
        std::string message;
        try {
            message = Format(format, args...);
        } catch (const FormatException& e) {
            Write(LogType::Error, DescribeException(e));
            return;
        }
        Write(type, message);
    }
};

} // namespace Engine
