#pragma once

#include "src/app/iOSSettingsConfigMethods.h"

#include "engine/core/Log.h"

#include <string>

namespace PelkApp {

// Names the static config method of a type that describes one entry of the iOS settings screen, and caches its
// record. While the cached record is all empty it asks the method again; a missing method is logged.
template <class Config> class iOSSettingsAttribute {
public:
    iOSSettingsAttribute(std::string typeName, std::string configMethodName)
        : m_TypeName(std::move(typeName)), m_ConfigMethodName(std::move(configMethodName)) {}

    const Config& GetConfig() {
        if (m_Config.IsEmpty()) {
            if (auto method = iOSSettingsConfigMethods<Config>::Find(m_TypeName, m_ConfigMethodName))
                m_Config = method();
            else
                Engine::Log::Error("[iOSSettings] No config method " + m_TypeName + "." + m_ConfigMethodName);
        }
        return m_Config;
    }

    const std::string& TypeName() const { return m_TypeName; }
    const std::string& ConfigMethodName() const { return m_ConfigMethodName; }

private:
    std::string m_TypeName;
    std::string m_ConfigMethodName;
    Config m_Config;
};

} // namespace PelkApp
