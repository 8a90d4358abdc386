/*
 * Records log calls for the developer console and hands them on to the handler it replaced. Both
 * log entry points build their text first, queue it through AddToConsole and forward the call once
 * the queue's lock is released. One mutex guards the queue and the attached flag, while the
 * maximum and the clock are atomics read before it is taken.
 */
#include "src/debug/DevUILogHandler.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace PelkDebug {

namespace {

std::string Trimmed(const std::string& text) {
    constexpr const char* space = " \t\n\r\f\v";
    // Text of white space alone must return here, because substr from npos would throw.
    const size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

} // namespace

DevUILogHandler::DevUILogHandler(std::shared_ptr<Engine::ILogHandler> previous) : m_Previous(std::move(previous)) {}

void DevUILogHandler::LogFormat(Engine::LogType type, const Engine::Object* context, std::string_view format,
                                std::span<const Engine::FormatArg> args) {
    AddToConsole(type, Trimmed(Engine::FormatArgs(format, args)), context, false);
    if (m_Previous) m_Previous->LogFormat(type, context, format, args);
}

void DevUILogHandler::LogException(const std::exception& exception, const Engine::Object* context) {
    AddToConsole(Engine::LogType::Exception, Engine::Log::DescribeException(exception), context, false);
    if (m_Previous) m_Previous->LogException(exception, context);
}

void DevUILogHandler::AddToConsole(Engine::LogType type, std::string message, const Engine::Object* context,
                                   bool forceToast) {
    const float now = Engine::MainThread::IsCurrent() ? Engine::Time::UnscaledTime() : m_Clock.load();
    const int maximum = m_MaxMessages.load();
    std::lock_guard lock(m_Mutex);
    // Tested under the lock that Detach takes, so nothing enters the queue after Detach has
    // cleared it.
    if (!m_Attached) return;
    m_Messages.emplace_back(type, std::move(message), context, forceToast, now);
    // The new message is already in, so at a maximum of 500 the 501st drops the oldest; a maximum
    // of zero or less empties the queue.
    while (static_cast<int>(m_Messages.size()) > maximum && !m_Messages.empty())
        m_Messages.pop_front();
}

std::vector<ConsoleMessage> DevUILogHandler::TakeMessages() {
    std::vector<ConsoleMessage> messages;
    std::lock_guard lock(m_Mutex);
    messages.assign(m_Messages.begin(), m_Messages.end());
    m_Messages.clear();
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
