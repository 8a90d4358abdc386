/*
 * Carries a logged message through one dispatch: the current log handler first, then a snapshot of
 * the listeners, then the log-message event. The public calls build the text and hand Dispatch a
 * small callable that invokes the handler in its own way, with a format or with an exception
 * object. Handler, listener list and console settings live in one LogState; the mutex guards only
 * the two replaceable pointers, while the settings are atomics. Handlers and listeners are called
 * without the mutex held, so they may log or change registrations themselves.
 */
#include "engine/core/Log.h"

#include "engine/core/Exceptions.h"
#include "engine/core/LogMessageEvent.h"
#include "engine/core/MainThread.h"
#include "engine/core/StackTrace.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Engine {

namespace {

struct HandlerEntry {
    int id;
    Log::Handler handler;
};

using HandlerList = std::vector<HandlerEntry>;

// Nested dispatches from handlers that log; beyond this the message only reaches standard error.
constexpr int MaxDispatchDepth = 8;

// The enumerators are not declared in order of severity (Error comes first), so levels are
// compared through this rank. With a minimum of Warning, rank 1, a Log message at 0 is skipped and
// an Assert at 2 is written.
int Severity(LogType type) {
    switch (type) {
        case LogType::Log:
            return 0;
        case LogType::Warning:
            return 1;
        default:
            return 2;
    }
}

const char* Prefix(LogType type) {
    switch (type) {
        case LogType::Error:
            return "[Error] ";
        case LogType::Assert:
            return "[Assert] ";
        case LogType::Warning:
            return "[Warning] ";
        case LogType::Log:
            return "[Info] ";
        case LogType::Exception:
            return "[Exception] ";
    }
    return "";
}

void WriteConsoleLine(std::string_view prefix, std::string_view message) {
    // One write per line so that lines from several threads do not interleave.
    std::string line;
    line.reserve(prefix.size() + message.size() + 1);
    line.append(prefix);
    line.append(message);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

// Declared ahead because the two types need each other: ConsoleLogHandler::Write reads the state,
// and LogState constructs a ConsoleLogHandler.
struct LogState;
LogState& State();

// The default handler: standard error, with the console settings.
class ConsoleLogHandler final : public ILogHandler {
public:
    void LogFormat(LogType type, const Object*, std::string_view format, std::span<const FormatArg> args) override {
        Write(type, FormatArgs(format, args));
    }
    void LogException(const std::exception& exception, const Object*) override {
        Write(LogType::Exception, Log::DescribeException(exception));
    }
    static void Write(LogType type, std::string_view text);
};

struct LogState {
    std::mutex mutex;
    // Replaced as a whole on every change, so a dispatch only copies this pointer under the lock.
    std::shared_ptr<const HandlerList> handlers;
    // Must stay above `handler`, which is initialised from it; members are initialised in
    // declaration order.
    const std::shared_ptr<ILogHandler> defaultHandler = std::make_shared<ConsoleLogHandler>();
    std::shared_ptr<ILogHandler> handler = defaultHandler;
    std::atomic<int> nextId{1};
    std::atomic<bool> console{true};
    std::atomic<LogType> minimumConsoleLevel{LogType::Log};
};

// Never destroyed: objects may log from their destructors during static destruction.
LogState& State() {
    static LogState* state = new LogState;
    return *state;
}

void ConsoleLogHandler::Write(LogType type, std::string_view text) {
    const LogState& state = State();
    if (state.console.load(std::memory_order_relaxed) &&
        Severity(type) >= Severity(state.minimumConsoleLevel.load(std::memory_order_relaxed)))
        WriteConsoleLine(Prefix(type), text);
}

// Per thread, so deep nesting on one thread does not cut off handlers for another.
thread_local int t_DispatchDepth = 0;

// Writes straight to standard error instead of logging, so a handler that throws on every call
// cannot trigger itself again. The console switch applies here, the minimum level does not.
void NoteThrow(const char* who, std::exception_ptr error) {
    if (State().console.load(std::memory_order_relaxed))
        WriteConsoleLine(who, Log::DescribeException(std::move(error)));
}

// Handler, listeners, event: the order every message takes. `callHandler` makes the handler's own call.
template <class CallHandler>
void Dispatch(LogType type, const Object* context, const std::string& text, CallHandler&& callHandler) {
    // The outermost message enters at depth 0, so eight dispatches can be open on a thread (0 to
    // 7). A ninth sees 8 and is written without calling a handler, listener or event, which ends
    // the recursion of a handler that logs on every call.
    if (t_DispatchDepth >= MaxDispatchDepth) {
        ConsoleLogHandler::Write(type, text);
        return;
    }
    struct DepthGuard {
        DepthGuard() { ++t_DispatchDepth; }
        ~DepthGuard() { --t_DispatchDepth; }
    } depth;
    LogState& state = State();
    // Only an engine can raise the event; the trace is symbolized only if someone listens.
    const StackTrace trace = MainThread::HasEngine() ? StackTrace::Capture(2) : StackTrace();

    std::shared_ptr<ILogHandler> handler;
    std::shared_ptr<const HandlerList> listeners;
    {
        // Copying the shared pointers keeps the handler and the list alive if another thread
        // replaces them meanwhile. Calling them under this non-recursive mutex would deadlock as
        // soon as one logged or added a listener.
        std::lock_guard lock(state.mutex);
        handler = state.handler;
        listeners = state.handlers;
    }
    try {
        callHandler(*handler);
    } catch (...) {
        NoteThrow("[Log] the log handler threw ", std::current_exception());
    }
    // The list is null until the first AddHandler. The stack trace field stays empty for
    // listeners; the captured trace goes to the event alone.
    if (listeners && !listeners->empty()) {
        const LogMessage entry{type, text, {}, context};
        for (const HandlerEntry& listener : *listeners) {
            try {
                listener.handler(entry);
            } catch (...) {
                NoteThrow("[Log] a log handler threw ", std::current_exception());
            }
        }
    }
    LogMessageEvent::Raise(type, text, trace);
}
// Copy-on-write of the handler list. The copy is made outside the lock (copying a handler may run arbitrary code,
// including logging) and installed only if no other change happened meanwhile.
template <class Change> void ModifyHandlers(Change change) {
    LogState& state = State();
    while (true) {
        std::shared_ptr<const HandlerList> current;
        {
            std::lock_guard lock(state.mutex);
            current = state.handlers;
        }
        auto next = std::make_shared<HandlerList>(current ? *current : HandlerList{});
        change(*next);
        std::shared_ptr<const HandlerList> replaced;
        {
            std::lock_guard lock(state.mutex);
            // `current` still owns the old list, so its address cannot be reused and equal
            // pointers mean nothing changed. Otherwise the copy is discarded and `change` runs
            // again on a fresh one, so it must give the same result when repeated and must not
            // move from its captures.
            if (state.handlers != current) continue;
            replaced = std::exchange(state.handlers, std::move(next));
        }
        return; // the replaced list (and any handler it alone held) is released outside the lock
    }
}

// Gives the readable class name without its namespace. For "ns::Box<ns::Item>" the first "::" sets
// start to 4, the one inside the angle brackets is ignored at depth 1, and "Box<ns::Item>" is
// returned.
std::string ClassName(const std::type_info& type) {
    int status = 0;
    // With a null buffer the demangler allocates with malloc, hence the free below, which accepts
    // null when demangling fails.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Drop ABI tags such as "[abi:cxx11]".
    for (size_t tag = name.find("[abi:"); tag != std::string::npos; tag = name.find("[abi:")) {
        // "a[abi:cxx11]b" has its tag at 1 and the bracket at 11, so 11 characters go and "ab"
        // remains. Without a closing bracket the rest of the name is cut, which also lets the loop
        // end.
        size_t close = name.find(']', tag);
        name.erase(tag, close == std::string::npos ? std::string::npos : close - tag + 1);
    }
    // The part after the last "::" outside template arguments.
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '<')
            ++depth;
        else if (name[i] == '>')
            --depth;
        else if (depth == 0 && name[i] == ':' && name[i + 1] == ':')
            start = i + 2;
    }
    return name.substr(start);
}

} // namespace

void Log::Info(std::string_view message, const Object* context) {
    Write(LogType::Log, message, context);
}

void Log::Warning(std::string_view message, const Object* context) {
    Write(LogType::Warning, message, context);
}

void Log::Error(std::string_view message, const Object* context) {
    Write(LogType::Error, message, context);
}

void Log::Assert(bool condition, std::string_view message, const Object* context) {
    if (!condition) Write(LogType::Assert, message.empty() ? std::string_view("Assertion failed") : message, context);
}

void Log::Exception(const std::exception& exception, const Object* context) {
    Dispatch(LogType::Exception, context, DescribeException(exception),
             [&](ILogHandler& handler) { handler.LogException(exception, context); });
}

void Log::Exception(std::exception_ptr exception, const Object* context) {
    if (exception) {
        try {
            std::rethrow_exception(std::move(exception));
        } catch (const std::exception& e) {
            Exception(e, context);
            return;
        } catch (...) {
        }
    }
    // Null pointers and thrown values not derived from std::exception end up here, so the call
    // still logs something.
    Exception(Engine::Exception("unknown"), context);
}

std::string Log::DescribeException(const std::exception& exception) {
    std::string text;
    if (const auto* engine = dynamic_cast<const Engine::Exception*>(&exception))
        text = engine->TypeName();
    else
        text = ClassName(typeid(exception));
    text += ": ";
    text += exception.what();
    return text;
}

std::string Log::DescribeException(std::exception_ptr exception) {
    return ExceptionTypeName(exception) + ": " + ExceptionMessage(exception);
}

// The Engine::Exception clause must come before std::exception, its base; otherwise the class name
// would replace TypeName().
std::string Log::ExceptionTypeName(std::exception_ptr exception) {
    if (exception) {
        try {
            std::rethrow_exception(std::move(exception));
        } catch (const Engine::Exception& e) {
            return e.TypeName();
        } catch (const std::exception& e) {
            return ClassName(typeid(e));
        } catch (...) {
        }
    }
    return "Exception";
}

std::string Log::ExceptionMessage(std::exception_ptr exception) {
    if (exception) {
        try {
            std::rethrow_exception(std::move(exception));
        } catch (const std::exception& e) {
            return e.what();
        } catch (...) {
        }
    }
    return "unknown";
}

void Log::Write(LogType type, std::string_view message, const Object* context) {
    // The message travels as an argument of "{0}", so braces in it, as in "{1}", are not read as
    // placeholders.
    const FormatArg arg = FormatArg::Text(message);
    Dispatch(type, context, std::string(message), [&](ILogHandler& handler) {
        handler.LogFormat(type, context, "{0}", {&arg, 1});
    });
}

void Log::WriteFormat(LogType type, const Object* context, std::string_view format, std::span<const FormatArg> args) {
    const std::string text = FormatArgs(format, args); // a mismatch throws before anyone sees the message
    Dispatch(type, context, text, [&](ILogHandler& handler) { handler.LogFormat(type, context, format, args); });
}

std::shared_ptr<ILogHandler> Log::GetLogHandler() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    return state.handler;
}

void Log::SetLogHandler(std::shared_ptr<ILogHandler> handler) {
    if (!handler) throw ArgumentNullException("Log::SetLogHandler needs a handler.", "handler");
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.handler.swap(handler);
    // the replaced handler is released outside the lock (`handler` now holds it)
}

std::shared_ptr<ILogHandler> Log::DefaultLogHandler() {
    return State().defaultHandler;
}

// The id is drawn once, before the change, so a retried change adds the same entry. The lambda
// copies `handler` because it may run more than once.
int Log::AddHandler(Handler handler) {
    if (!handler) throw ArgumentNullException("Log::AddHandler needs a callable handler.", "handler");
    const int id = State().nextId.fetch_add(1);
    ModifyHandlers([&](HandlerList& list) { list.push_back({id, handler}); });
    return id;
}

void Log::RemoveHandler(int id) {
    ModifyHandlers(
        [id](HandlerList& list) { std::erase_if(list, [id](const HandlerEntry& entry) { return entry.id == id; }); });
}

void Log::SetConsoleEnabled(bool enabled) {
    State().console.store(enabled);
}

bool Log::IsConsoleEnabled() {
    return State().console.load();
}

void Log::SetMinimumConsoleLevel(LogType level) {
    State().minimumConsoleLevel.store(level);
}

LogType Log::GetMinimumConsoleLevel() {
    return State().minimumConsoleLevel.load();
}

// Ids keep counting across a reset, so an id from before it does not match a listener added later.
void Log::ResetForTests() {
    SetLogHandler(DefaultLogHandler());
    ModifyHandlers([](HandlerList& list) { list.clear(); });
    SetConsoleEnabled(true);
    SetMinimumConsoleLevel(LogType::Log);
}

} // namespace Engine
