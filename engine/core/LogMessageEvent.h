#pragma once

#include "engine/core/Event.h"
#include "engine/core/EventSink.h"
#include "engine/core/LogType.h"

#include <string>

namespace Engine {

class StackTrace;

// The log-message event: every message logged anywhere, whatever log handler is installed, with its type, its
// text and a best-effort stack trace of the logging call. It is raised on the main thread only: a message logged
// there raises it inside the log call; one logged on another thread is queued and raised at the start of the next
// frame. Subscribe and unsubscribe on the main thread; the engine drops every subscription when a new engine
// instance starts. A handler that throws ends that raise (the error goes to standard error).
class LogMessageEvent {
public:
    // (text, stack trace, type)
    using Received = Event<const std::string&, const std::string&, LogType>;

    static EventSink<const std::string&, const std::string&, LogType> OnMessage();

    // --- used by the log ----------------------------------------------------------------------------------------
    static void Raise(LogType type, const std::string& text, const StackTrace& trace);
};

} // namespace Engine
