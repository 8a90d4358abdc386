/*
 * Keeps a plug-in class's functions in two separate tables, so one name can be both static and an
 * object method. Adding a name again replaces its function, and returning the class allows chained
 * calls.
 */
#include "engine/native/NativeClass.h"

namespace Engine {

NativeClass& NativeClass::Static(std::string method, StaticMethod function) {
    m_Statics[std::move(method)] = std::move(function);
    return *this;
}

NativeClass& NativeClass::Instance(std::string method, Method function) {
    m_Methods[std::move(method)] = std::move(function);
    return *this;
}

// The pointer leads into the table, so it is valid only while this class lives; null means no such
// method.
const NativeClass::StaticMethod* NativeClass::FindStatic(const std::string& method) const {
    auto it = m_Statics.find(method);
    return it == m_Statics.end() ? nullptr : &it->second;
}

const NativeClass::Method* NativeClass::FindMethod(const std::string& method) const {
    auto it = m_Methods.find(method);
    return it == m_Methods.end() ? nullptr : &it->second;
}

} // namespace Engine
