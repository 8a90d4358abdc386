#include "src/debug/DevUILogHandler.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace PelkDebug {

DevUILogHandler::DevUILogHandler(std::shared_ptr<Engine::ILogHandler> previous) : m_Previous(std::move(previous)) {}

void DevUILogHandler::LogFormat(Engine::LogType type, const Engine::Object* context, std::string_view format,
                                std::span<const Engine::FormatArg> args) {
    // Formatting first: a format that does not match its arguments reaches the caller with nothing queued.
    ConsoleMessage message{type, Engine::FormatArgs(format, args), {}, context ? context->GetInstanceID() : 0};
    Queue(std::move(message));
    if (m_Previous) m_Previous->LogFormat(type, context, format, args);
}

void DevUILogHandler::LogException(const std::exception& exception, const Engine::Object* context) {
    Queue({Engine::LogType::Exception,
           Engine::Log::DescribeException(exception),
           {},
           context ? context->GetInstanceID() : 0});
    if (m_Previous) m_Previous->LogException(exception, context);
}

void DevUILogHandler::Queue(ConsoleMessage message) {
    std::lock_guard lock(m_Mutex);
    if (m_Attached) m_Messages.push_back(std::move(message));
}

std::vector<ConsoleMessage> DevUILogHandler::TakeMessages() {
    std::vector<ConsoleMessage> messages;
    std::lock_guard lock(m_Mutex);
    messages.swap(m_Messages);
    return messages;
}

void DevUILogHandler::Detach() {
    std::lock_guard lock(m_Mutex);
    m_Attached = false;
    m_Messages.clear();
}

bool DevUILogHandler::IsAttached() const {
    std::lock_guard lock(m_Mutex);
    return m_Attached;
}

} // namespace PelkDebug
