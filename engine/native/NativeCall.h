#pragma once

#include <string>
#include <vector>

namespace Engine {

// One plug-in call as the registry recorded it. Static calls and constructors ("<init>") name the class; calls on
// an object name the object's class too.
struct NativeCall {
    std::string className;
    std::string method;
    std::vector<std::string> args; // NativeValue::Describe of each argument
    bool ok = true;
};

} // namespace Engine
