#pragma once

#include "src/layout/IDeviceTypeDetectionPlatform.h"

namespace PelkLayout {

// Without a density the shape decides: screens longer than about 1.38 : 1 are phones.
class DefaultDeviceTypeDetectionPlatform : public IDeviceTypeDetectionPlatform {
public:
    static constexpr float PhoneAspect = 47.0f / 34.0f;

    bool IsPhoneSize(const Engine::Vector2& size) const override;
};

} // namespace PelkLayout
