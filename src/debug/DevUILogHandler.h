#pragma once

#include "src/debug/ConsoleMessage.h"

#include "engine/core/ILogHandler.h"

#include <memory>
#include <mutex>
#include <vector>

namespace PelkDebug {

// The developer menu's handler in the engine's log: it queues a copy of each message for the menu and passes the
// call on, unchanged, to the handler it replaced. It is shared with the log, not owned by the menu, so a call on
// another thread while the menu goes, or a later menu that replaced it, never reaches a destroyed menu: once the
// menu has let it go it queues nothing more and only passes calls on.
class DevUILogHandler : public Engine::ILogHandler {
public:
    explicit DevUILogHandler(std::shared_ptr<Engine::ILogHandler> previous);

    void LogFormat(Engine::LogType type, const Engine::Object* context, std::string_view format,
                   std::span<const Engine::FormatArg> args) override;
    void LogException(const std::exception& exception, const Engine::Object* context) override;

    // The handler this one replaced (null when there was none).
    const std::shared_ptr<Engine::ILogHandler>& Previous() const { return m_Previous; }
    // The queued messages, oldest first; the queue is left empty.
    std::vector<ConsoleMessage> TakeMessages();
    // The menu is gone: drop the queue and queue nothing more.
    void Detach();
    bool IsAttached() const;

private:
    void Queue(ConsoleMessage message);

    const std::shared_ptr<Engine::ILogHandler> m_Previous;
    mutable std::mutex m_Mutex;
    std::vector<ConsoleMessage> m_Messages;
    bool m_Attached = true;
};

} // namespace PelkDebug
