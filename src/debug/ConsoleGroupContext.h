#pragma once

#include "engine/core/Ref.h"

#include <string>

namespace Engine {
class GameObject;
}

namespace PelkDebug {

// The context object of a subsystem's console group: log messages that pass it are shown in that group. Made
// through the developer menu on first use (group order 0); an object of an ended engine reads as none.
class ConsoleGroupContext {
public:
    explicit ConsoleGroupContext(std::string groupName) : m_GroupName(std::move(groupName)) {}

    Engine::GameObject* Get();
    // Makes the context and keeps it out of saving and of the release of unused assets (load time).
    void InitHidden();

private:
    std::string m_GroupName;
    Engine::Ref<Engine::GameObject> m_Context;
};

} // namespace PelkDebug
