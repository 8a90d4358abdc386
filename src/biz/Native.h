#pragma once

#include "engine/core/Behaviour.h"

#include <string>

namespace PelkBiz {

// The business overlay's window onto the phone's device-information plug-in, a component on the overlay's
// object template. Each getter asks the plug-in anew.
class Native : public Engine::Behaviour {
public:
    static constexpr const char* DeviceInfoClass = "com.tovrel.pelkbiz.DeviceInfo";

    // The device's country code.
    std::string Region() const;
    // The Android API level as decimal text.
    std::string OperatingSystemVersion() const;
};

} // namespace PelkBiz
