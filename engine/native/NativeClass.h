#pragma once

#include "engine/native/NativeValue.h"

#include <functional>
#include <map>
#include <string>

namespace Engine {

class NativeObject;

// A plug-in class as the phone would offer it: a name ("com.tovrel.pelkbiz.DeviceInfo"), static methods, and
// methods on its objects. Objects are made by the registry's New (any constructor arguments are kept on the
// object). Desktop answers and test fakes are both built this way.
class NativeClass {
public:
    using StaticMethod = std::function<NativeValue(const NativeArgs&)>;
    using Method = std::function<NativeValue(NativeObject&, const NativeArgs&)>;

    explicit NativeClass(std::string name) : m_Name(std::move(name)) {}

    NativeClass& Static(std::string method, StaticMethod function);
    NativeClass& Instance(std::string method, Method function);

    const std::string& Name() const { return m_Name; }
    const StaticMethod* FindStatic(const std::string& method) const;
    const Method* FindMethod(const std::string& method) const;

private:
    std::string m_Name;
    std::map<std::string, StaticMethod> m_Statics;
    std::map<std::string, Method> m_Methods;
};

} // namespace Engine
