#pragma once

#include <functional>
#include <string>

namespace Engine {

// A method the system calls by name (a button's target, a message), from a registered type's method table:
// without arguments (`call`) or taking one text (`callWithText`); exactly one of the two is set.
struct MethodInfo {
    std::string name;
    const class Type* owner = nullptr;
    std::function<void(void*)> call;
    std::function<void(void*, const std::string&)> callWithText;

    bool TakesText() const { return static_cast<bool>(callWithText); }
};

} // namespace Engine
