#pragma once

#include "src/debug/ConsoleMessage.h"
#include "src/debug/ConsoleToastLevel.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <deque>
#include <string>
#include <vector>

namespace PelkDebug {

// A named section of the developer console: the messages logged with one of its context objects.
class ConsoleMessageGroup {
public:
    static constexpr size_t MessageLimit = 500;

    ConsoleMessageGroup(std::string name, int order) : m_Name(std::move(name)), m_Order(order) {}

    const std::string& Name() const { return m_Name; }
    int Order() const { return m_Order; }
    void SetOrder(int order) { m_Order = order; }
    ConsoleToastLevel ToastLevel() const { return m_ToastLevel; }
    void SetToastLevel(ConsoleToastLevel level) { m_ToastLevel = level; }

    // Contexts that are gone are dropped as they are found.
    void AddContext(Engine::Object* context);
    bool HasContext(int instanceId) const;
    const std::vector<Engine::Ref<Engine::Object>>& Contexts() const { return m_Contexts; }

    // The oldest message goes once MessageLimit is reached.
    void Add(ConsoleMessage message);
    const std::deque<ConsoleMessage>& Messages() const { return m_Messages; }
    void ClearMessages() { m_Messages.clear(); }
    // Whether a message of this type pops up under the group's toast level.
    bool Toasts(Engine::LogType type) const;

private:
    std::string m_Name;
    int m_Order = 0;
    ConsoleToastLevel m_ToastLevel = ConsoleToastLevel::Errors;
    std::vector<Engine::Ref<Engine::Object>> m_Contexts;
    std::deque<ConsoleMessage> m_Messages;
};

} // namespace PelkDebug
