#pragma once

#include <functional>
#include <string>

namespace Engine {

class Object;

// A property the system reaches by name, from a registered type's property table: an instance property set to a
// parameterless callback (`setCallback`), or a static property read without an object, giving an engine object or
// none (`getStatic`); exactly one of the two is set.
struct PropertyInfo {
    std::string name;
    const class Type* owner = nullptr;
    std::function<void(void*, std::function<void()>)> setCallback;
    std::function<Object*()> getStatic;

    bool IsStatic() const { return static_cast<bool>(getStatic); }
};

} // namespace Engine
