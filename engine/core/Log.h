#pragma once

#include "engine/core/Format.h"
#include "engine/core/ILogHandler.h"
#include "engine/core/LogMessage.h"
#include "engine/core/LogType.h"

#include <exception>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

// The process-wide log. Every call is thread-safe and runs on the logging thread. A message goes, in order, to
// the log handler (replaceable; the default one writes to standard error unless disabled or below the console
// level), to every listener (observers of the formatted text, added and removed from any thread), and to the
// log-message event (LogMessageEvent, raised on the main thread). A message is delivered to the listeners
// registered when its dispatch began, so a listener removed on one thread may still receive a message that
// another thread is dispatching. A handler or listener that throws is skipped (noted on standard error). A
// handler or listener that logs is dispatched to again, up to a nesting depth beyond which nested messages reach
// only standard error.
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

    // Composite formats (Format.h). A format that does not match its arguments throws FormatException to the
    // caller before any handler, listener or event sees the message. The handler receives the format and the
    // arguments unchanged; listeners and the event receive the formatted text.
    template <class... A> static void InfoFormat(std::string_view format, const A&... args) {
        LogFormat(LogType::Log, nullptr, format, args...);
    }
    template <class... A> static void InfoFormat(const Object* context, std::string_view format, const A&... args) {
        LogFormat(LogType::Log, context, format, args...);
    }
    template <class... A> static void WarningFormat(std::string_view format, const A&... args) {
        LogFormat(LogType::Warning, nullptr, format, args...);
    }
    template <class... A> static void WarningFormat(const Object* context, std::string_view format, const A&... args) {
        LogFormat(LogType::Warning, context, format, args...);
    }
    template <class... A> static void ErrorFormat(std::string_view format, const A&... args) {
        LogFormat(LogType::Error, nullptr, format, args...);
    }
    template <class... A> static void ErrorFormat(const Object* context, std::string_view format, const A&... args) {
        LogFormat(LogType::Error, context, format, args...);
    }
    template <class... A>
    static void LogFormat(LogType type, const Object* context, std::string_view format, const A&... args) {
        if constexpr (sizeof...(A) == 0) {
            WriteFormat(type, context, format, {});
        } else {
            const FormatArg list[] = {MakeFormatArg(args)...};
            WriteFormat(type, context, format, list);
        }
    }
    static void WriteFormat(LogType type, const Object* context, std::string_view format,
                            std::span<const FormatArg> args);

    // "<TypeName>: <what>": the engine exception's TypeName(), otherwise the class name without namespace;
    // "Exception: unknown" for anything that is not a std::exception.
    static std::string DescribeException(const std::exception& exception);
    static std::string DescribeException(std::exception_ptr exception);
    // The two halves of DescribeException: "InvalidOperationException" and what(); "Exception" and "unknown"
    // for anything that is not a std::exception.
    static std::string ExceptionTypeName(std::exception_ptr exception);
    static std::string ExceptionMessage(std::exception_ptr exception);

    // The handler every log call goes through. Get and set are thread-safe; the handler is shared, so a call in
    // flight on another thread keeps the one it started with alive while it is replaced. Setting null throws
    // ArgumentNullException.
    static std::shared_ptr<ILogHandler> GetLogHandler();
    static void SetLogHandler(std::shared_ptr<ILogHandler> handler);
    // The handler the log starts with: standard error, as the console settings below say.
    static std::shared_ptr<ILogHandler> DefaultLogHandler();

    // Listeners: returns an id for RemoveHandler; throws ArgumentNullException for an empty listener.
    static int AddHandler(Handler handler);
    // Unknown ids are ignored.
    static void RemoveHandler(int id);

    // Settings of the default handler's standard-error output.
    static void SetConsoleEnabled(bool enabled);
    static bool IsConsoleEnabled();
    // The console skips messages less severe than this level (Log < Warning < Error, Assert, Exception).
    static void SetMinimumConsoleLevel(LogType level);
    static LogType GetMinimumConsoleLevel();

    // Restores the default handler, removes every listener and restores the console defaults.
    static void ResetForTests();
};

} // namespace Engine
