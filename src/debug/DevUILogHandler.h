#pragma once

#include "src/debug/ConsoleMessage.h"

#include "engine/core/ILogHandler.h"

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace PelkDebug {

// The developer menu's handler in the engine's log: it queues a copy of each message for the console and passes
// the call on, unchanged, to the handler it replaced. It is shared with the log, not owned by the menu, so a call
// on another thread while the menu goes, or a later menu that replaced it, never reaches a destroyed menu: once
// the menu has let it go it queues nothing more and only passes calls on.
//
// Off the main thread it touches only its locked queue, the console maximum (atomic), the replaced handler and
// the menu's clock as the main thread last published it.
class DevUILogHandler : public Engine::ILogHandler {
public:
    static constexpr int DefaultMaxMessages = 500;

    explicit DevUILogHandler(std::shared_ptr<Engine::ILogHandler> previous);

    // The formatted text, trimmed of white space at both ends, is queued; the untrimmed format and arguments are
    // passed on. A format that does not match its arguments throws before anything is queued or passed on.
    void LogFormat(Engine::LogType type, const Engine::Object* context, std::string_view format,
                   std::span<const Engine::FormatArg> args) override;
    // Queued as Log::DescribeException's text.
    void LogException(const std::exception& exception, const Engine::Object* context) override;
    // Queues a message, dropping the oldest while the queue holds more than the maximum.
    void AddToConsole(Engine::LogType type, std::string message, const Engine::Object* context, bool forceToast);

    // The handler this one replaced (null when there was none).
    const std::shared_ptr<Engine::ILogHandler>& Previous() const { return m_Previous; }
    int MaxMessages() const { return m_MaxMessages.load(); }
    void SetMaxMessages(int maximum) { m_MaxMessages.store(maximum); }
    // The menu's clock, for messages made off the main thread.
    void PublishClock(float now) { m_Clock.store(now); }
    // Runs `take` with the queue under the lock: the drain moves the messages out and chooses toasts meanwhile.
    // `take` must not log: the lock is not re-entrant.
    template <class Take> void Drain(Take&& take) {
        std::lock_guard lock(m_Mutex);
        take(m_Messages);
    }
    std::vector<ConsoleMessage> TakeMessages();
    // The menu is gone: drop the queue and queue nothing more.
    void Detach();
    bool IsAttached() const;

private:
    const std::shared_ptr<Engine::ILogHandler> m_Previous;
    std::atomic<int> m_MaxMessages = DefaultMaxMessages;
    std::atomic<float> m_Clock = 0.0f;
    mutable std::mutex m_Mutex;
    // A deque: messages are made in place and never moved off the main thread (a context ref is copied only there).
    std::deque<ConsoleMessage> m_Messages;
    bool m_Attached = true;
};

} // namespace PelkDebug
