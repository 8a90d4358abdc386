#pragma once

#include <functional>
#include <string>

namespace Engine {

// A method the system calls by name (a button's target, a message), from a registered type's method table.
struct MethodInfo {
    std::string name;
    const class Type* owner = nullptr;
    std::function<void(void*)> call;
};

} // namespace Engine
