#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Engine {

class Type;
struct ValueType;

// One serialized field of a registered type.
struct FieldInfo {
    std::string name;
    // Former names: a file that still uses one is read into this field.
    std::vector<std::string> aliases;
    const ValueType* valueType = nullptr;
    // The type that declares the field (a base of the instance's type, perhaps).
    const Type* owner = nullptr;
    // From a pointer to the owner's C++ object to the member.
    std::function<void*(void*)> access;
    // Sets the authoring default; empty when the member initialiser is the authoring default.
    std::function<void(void*)> applyDefault;
};

} // namespace Engine
