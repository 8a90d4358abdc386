#include "src/debug/ConsoleMessageGroup.h"

#include <algorithm>

namespace PelkDebug {

void ConsoleMessageGroup::AddContext(Engine::Object* context) {
    std::erase_if(m_Contexts, [](const Engine::Ref<Engine::Object>& ref) { return !ref; });
    if (!context || HasContext(context->GetInstanceID())) return;
    m_Contexts.emplace_back(context);
}

bool ConsoleMessageGroup::HasContext(int instanceId) const {
    return std::any_of(m_Contexts.begin(), m_Contexts.end(), [instanceId](const Engine::Ref<Engine::Object>& ref) {
        return ref && ref->GetInstanceID() == instanceId;
    });
}

void ConsoleMessageGroup::Add(ConsoleMessage message) {
    if (m_Messages.size() >= MessageLimit) m_Messages.pop_front();
    m_Messages.push_back(std::move(message));
}

bool ConsoleMessageGroup::Toasts(Engine::LogType type) const {
    switch (m_ToastLevel) {
        case ConsoleToastLevel::None:
            return false;
        case ConsoleToastLevel::Errors:
            return type == Engine::LogType::Error || type == Engine::LogType::Assert ||
                   type == Engine::LogType::Exception;
        case ConsoleToastLevel::Warnings:
            return type != Engine::LogType::Log;
        case ConsoleToastLevel::All:
            return true;
    }
    return false;
}

} // namespace PelkDebug
