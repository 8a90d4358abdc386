#include "engine/core/Log.h"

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

// Nested dispatches from handlers that log; beyond this the message only reaches the console.
constexpr int MaxDispatchDepth = 8;

struct LogState {
    std::mutex mutex;
    // Replaced as a whole on every change, so a dispatch only copies this pointer under the lock.
    std::shared_ptr<const HandlerList> handlers;
    std::atomic<int> nextId{1};
    std::atomic<bool> console{true};
    std::atomic<LogType> minimumConsoleLevel{LogType::Log};
};

// Never destroyed: objects may log from their destructors during static destruction.
LogState& State() {
    static LogState* state = new LogState;
    return *state;
}

thread_local int t_DispatchDepth = 0;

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
            if (state.handlers != current) continue;
            replaced = std::exchange(state.handlers, std::move(next));
        }
        return; // the replaced list (and any handler it alone held) is released outside the lock
    }
}

std::string ClassName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Drop ABI tags such as "[abi:cxx11]".
    for (size_t tag = name.find("[abi:"); tag != std::string::npos; tag = name.find("[abi:")) {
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
    Write(LogType::Exception, DescribeException(exception), context);
}

void Log::Exception(std::exception_ptr exception, const Object* context) {
    Write(LogType::Exception, DescribeException(std::move(exception)), context);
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
    if (exception) {
        try {
            std::rethrow_exception(std::move(exception));
        } catch (const std::exception& e) {
            return DescribeException(e);
        } catch (...) {
        }
    }
    return "Exception: unknown";
}

void Log::Write(LogType type, std::string_view message, const Object* context) {
    LogState& state = State();
    const bool console = state.console.load(std::memory_order_relaxed) &&
                         Severity(type) >= Severity(state.minimumConsoleLevel.load(std::memory_order_relaxed));
    if (console) WriteConsoleLine(Prefix(type), message);
    if (t_DispatchDepth >= MaxDispatchDepth) return;

    std::shared_ptr<const HandlerList> handlers;
    {
        std::lock_guard lock(state.mutex);
        handlers = state.handlers;
    }
    if (!handlers || handlers->empty()) return;

    const LogMessage entry{type, std::string(message), {}, context};
    struct DepthGuard {
        DepthGuard() { ++t_DispatchDepth; }
        ~DepthGuard() { --t_DispatchDepth; }
    } depth;
    for (const HandlerEntry& handler : *handlers) {
        try {
            handler.handler(entry);
        } catch (const std::exception& e) {
            if (state.console.load(std::memory_order_relaxed))
                WriteConsoleLine("[Log] a log handler threw ", DescribeException(e));
        } catch (...) {
            if (state.console.load(std::memory_order_relaxed))
                WriteConsoleLine("[Log] a log handler threw ", "Exception: unknown");
        }
    }
}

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

void Log::ResetForTests() {
    ModifyHandlers([](HandlerList& list) { list.clear(); });
    SetConsoleEnabled(true);
    SetMinimumConsoleLevel(LogType::Log);
}

} // namespace Engine
