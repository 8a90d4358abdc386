#pragma once

#include "engine/core/math/Vector2.h"

namespace PelkLayout {

// Decides from a screen size in pixels whether the device is phone-sized.
class IDeviceTypeDetectionPlatform {
public:
    virtual ~IDeviceTypeDetectionPlatform() = default;
    virtual bool IsPhoneSize(const Engine::Vector2& size) const = 0;
};

} // namespace PelkLayout
