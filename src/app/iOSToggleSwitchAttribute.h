#pragma once

#include "src/app/iOSSettingsAttribute.h"
#include "src/app/iOSToggleSwitchConfig.h"

namespace PelkApp {

// Marks a switch of the iOS settings screen; its record comes from the named config method.
class iOSToggleSwitchAttribute : public iOSSettingsAttribute<iOSToggleSwitchConfig> {
public:
    using iOSSettingsAttribute::iOSSettingsAttribute;
};

} // namespace PelkApp
