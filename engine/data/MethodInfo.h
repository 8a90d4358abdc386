#pragma once

#include <functional>
#include <string>

namespace Engine {

// A method the system calls by name (a button's target, a message, a question asked of a module it does not
// link), from a registered type's method table: without arguments (`call`), taking one text (`callWithText`) or
// without arguments answering yes or no (`ask`); exactly one of the three is set.
struct MethodInfo {
    std::string name;
    const class Type* owner = nullptr;
    std::function<void(void*)> call;
    std::function<void(void*, const std::string&)> callWithText;
    std::function<bool(void*)> ask;

    bool TakesText() const { return static_cast<bool>(callWithText); }
    bool ReturnsBool() const { return static_cast<bool>(ask); }
};

} // namespace Engine
