#pragma once

#include "engine/native/NativeValue.h"

#include <map>
#include <memory>
#include <string>

namespace Engine {

class NativeClass;

// An object of a plug-in class (the host activity, a web view...). Its class's methods take it as their first
// argument; State() is where desktop answers and fakes keep what the object remembers.
class NativeObject {
public:
    NativeObject(std::shared_ptr<const NativeClass> type, NativeArgs constructorArgs)
        : m_Class(std::move(type)), m_ConstructorArgs(std::move(constructorArgs)) {}

    const std::string& ClassName() const;
    const std::shared_ptr<const NativeClass>& Class() const { return m_Class; }
    const NativeArgs& ConstructorArgs() const { return m_ConstructorArgs; }
    std::map<std::string, NativeValue>& State() { return m_State; }

private:
    std::shared_ptr<const NativeClass> m_Class;
    NativeArgs m_ConstructorArgs;
    std::map<std::string, NativeValue> m_State;
};

} // namespace Engine
