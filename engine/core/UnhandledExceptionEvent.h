#pragma once

#include <exception>
#include <functional>
#include <string>

namespace Engine {

// What the unhandled-exception hook hands its handlers.
struct UnhandledExceptionEventArgs {
    // Null when the process ends without an exception in flight (std::terminate called directly).
    std::exception_ptr exception;
    // The class name without namespace ("runtime_error", "InvalidOperationException"); empty without exception.
    std::string typeName;
    std::string message;
    // Where the exception was thrown from, best effort.
    std::string stackTrace;
    // Always true: the process ends once the handlers have run.
    bool isTerminating = true;
};

// The process's unhandled-exception hook: an exception that nothing catches, on any thread, ends the process,
// and on its way out every handler runs once, on the dying thread, before the process aborts. Exceptions the
// engine catches (from a callback, a routine or a frame step) never reach it; they are only logged. The hook is
// installed as the process's terminate path with the first handler and stays installed. Add and Remove may be
// called from any thread; every new engine instance starts without handlers. A handler that throws or ends the
// process again is cut short: the rest are skipped and the process aborts.
class UnhandledExceptionEvent {
public:
    using Handler = std::function<void(const UnhandledExceptionEventArgs&)>;

    // Returns an id for Remove; throws ArgumentNullException for an empty handler.
    static int Add(Handler handler);
    // Unknown ids are ignored.
    static void Remove(int id);
    static void Clear();
};

} // namespace Engine
