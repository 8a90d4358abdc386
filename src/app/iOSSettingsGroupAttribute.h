#pragma once

#include "src/app/iOSSettingsAttribute.h"
#include "src/app/iOSSettingsGroupConfig.h"

namespace PelkApp {

// Marks a group of the iOS settings screen; its record comes from the named config method.
class iOSSettingsGroupAttribute : public iOSSettingsAttribute<iOSSettingsGroupConfig> {
public:
    using iOSSettingsAttribute::iOSSettingsAttribute;
};

} // namespace PelkApp
