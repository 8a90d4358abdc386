/*
 * Holds the subscribers of the log-message event and makes sure they are called on the main
 * thread, directly or through its queue.
 */
#include "engine/core/LogMessageEvent.h"

#include "engine/core/MainThread.h"
#include "engine/core/StackTrace.h"
#include "engine/core/StaticResets.h"

#include <cstdio>
#include <exception>

namespace Engine {

namespace {

LogMessageEvent::Received& Subscribers() {
    // Never destroyed: messages may be logged during static destruction.
    static auto* event = new LogMessageEvent::Received;
    return *event;
}

void ResetSubscribers() {
    Subscribers().Clear();
}
ENGINE_STATIC_RESET(ResetSubscribers);

void RaiseNow(LogType type, const std::string& text, const StackTrace& trace) {
    const LogMessageEvent::Received& event = Subscribers();
    if (event.Empty()) return;
    try {
        event.Raise(text, trace.ToString(), type);
    } catch (...) {
        // Written directly, because logging here would raise the event again.
        std::fputs("[Log] a log-message event handler threw\n", stderr);
    }
}

} // namespace

EventSink<const std::string&, const std::string&, LogType> LogMessageEvent::OnMessage() {
    return Subscribers();
}

void LogMessageEvent::Raise(LogType type, const std::string& text, const StackTrace& trace) {
    if (MainThread::IsCurrent()) {
        RaiseNow(type, text, trace);
        return;
    }
    if (!MainThread::HasEngine()) return;
    // Captured by value, because the references may be gone once the log call returns. If the
    // queue is full, subscribers miss the message.
    MainThread::Post([type, text, trace] { RaiseNow(type, text, trace); });
}

} // namespace Engine
