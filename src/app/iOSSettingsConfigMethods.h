#pragma once

#include <map>
#include <string>
#include <utility>

namespace PelkApp {

// The config methods the iOS settings attributes name, by owning type name and method name. The table is
// constant data filled by the owning types when the program starts, so nothing in it changes between runs.
template <class Config> class iOSSettingsConfigMethods {
public:
    using Method = Config (*)();

    static bool Register(const std::string& typeName, const std::string& methodName, Method method) {
        Table()[{typeName, methodName}] = method;
        return true;
    }
    // Null when the type has no such method.
    static Method Find(const std::string& typeName, const std::string& methodName) {
        const auto found = Table().find({typeName, methodName});
        return found == Table().end() ? nullptr : found->second;
    }

private:
    static std::map<std::pair<std::string, std::string>, Method>& Table() {
        static std::map<std::pair<std::string, std::string>, Method> table;
        return table;
    }
};

} // namespace PelkApp
