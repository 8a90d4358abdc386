#pragma once

#include "src/app/iOSSettingsGroupAttribute.h"
#include "src/app/iOSSettingsGroupConfig.h"
#include "src/app/iOSToggleSwitchAttribute.h"
#include "src/app/iOSToggleSwitchConfig.h"

#include <string>
#include <utility>
#include <vector>

namespace PelkApp {

// The general group of the iOS settings screen with its two switches, news and the parents' area.
class iOSSettingsGroupGeneral {
public:
    static constexpr const char* TypeName = "PelkApp.iOSSettingsGroupGeneral";
    static constexpr const char* pelkNewsKey = "pelkNews";
    static constexpr const char* forParentsKey = "forParents";

    // The attributes the group and its keys carry.
    static iOSSettingsGroupAttribute GroupAttribute();
    // By settings key, in declaration order.
    static std::vector<std::pair<std::string, iOSToggleSwitchAttribute>> ToggleSwitchAttributes();

private:
    static iOSSettingsGroupConfig GetiOSSettingsGroupConfig();
    static iOSToggleSwitchConfig GetiOSToggleSwitchConfig_PelkNews();
    static iOSToggleSwitchConfig GetiOSToggleSwitchConfig_ForParents();

    static bool RegisterConfigMethods();
    static const bool s_Registered;
};

} // namespace PelkApp
