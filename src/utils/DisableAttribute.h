#pragma once

#include "engine/data/FieldAttribute.h"

#include <functional>
#include <string>

namespace Engine {
class Object;
class Type;
} // namespace Engine

namespace PelkUtils {

// Greys out (or hides) a field while a callback of the object says so. At run time the constructors keep
// nothing: the callback is the default, which never disables.
class DisableAttribute : public Engine::FieldAttribute {
public:
    using DisableCallback = std::function<bool(const Engine::Object*)>;

    DisableAttribute(const Engine::Type* /*type*/, const std::string& /*callbackMethodName*/, int /*indent*/ = 0,
                     bool /*hide*/ = false) {}
    DisableAttribute(const Engine::Type* /*type*/, const std::string& /*callbackMethodName*/, bool /*hide*/,
                     int /*indent*/) {}

    DisableCallback IsDisabled = &DefaultIsDisabled;
    int Indent = 0;
    bool HideWhenDisabled = false;

    static bool DefaultIsDisabled(const Engine::Object*) { return false; }
};

} // namespace PelkUtils
