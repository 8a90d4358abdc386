#pragma once

#include "src/debug/ConsoleMessageLevel.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace PelkDebug {

// A named group of console messages: those logged with one of its context objects. Its toast level says which of
// them pop up as toasts; its order sorts it among the groups. Contexts are held weakly and never stored.
class ConsoleMessageGroup {
public:
    ConsoleMessageGroup() = default;
    explicit ConsoleMessageGroup(std::string name) : m_Name(std::move(name)) {}

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    ConsoleMessageLevel ToastLevel() const { return m_ToastLevel; }
    void SetToastLevel(ConsoleMessageLevel level) { m_ToastLevel = level; }
    int Order() const { return m_Order; }
    void SetOrder(int order) { m_Order = order; }

    // The same object may be added more than once.
    void AddContext(Engine::Object* context);
    // Drops the contexts that are gone, then answers whether the object is one of the others.
    bool IncludesContext(const Engine::Object* context);
    const std::vector<Engine::Ref<Engine::Object>>& Contexts() const { return m_Contexts; }

private:
    std::string m_Name;
    ConsoleMessageLevel m_ToastLevel = ConsoleMessageLevel::None;
    int m_Order = 0;
    std::vector<Engine::Ref<Engine::Object>> m_Contexts;
};

} // namespace PelkDebug
