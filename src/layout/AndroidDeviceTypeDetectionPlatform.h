#pragma once

#include "src/layout/IDeviceTypeDetectionPlatform.h"

namespace PelkLayout {

// A phone has a diagonal below seven inches at the screen's reported density.
class AndroidDeviceTypeDetectionPlatform : public IDeviceTypeDetectionPlatform {
public:
    static constexpr float m_MaxPhoneSizeInches = 7.0f;

    bool IsPhoneSize(const Engine::Vector2& size) const override;
};

} // namespace PelkLayout
