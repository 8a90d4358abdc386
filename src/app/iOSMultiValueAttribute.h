#pragma once

#include "src/app/iOSMultiValueConfig.h"
#include "src/app/iOSSettingsAttribute.h"

namespace PelkApp {

// Marks a multiple-choice entry of the iOS settings screen; its record comes from the named config method.
class iOSMultiValueAttribute : public iOSSettingsAttribute<iOSMultiValueConfig> {
public:
    using iOSSettingsAttribute::iOSSettingsAttribute;
};

} // namespace PelkApp
