#pragma once

#include "src/layout/IDeviceTypeDetectionPlatform.h"

#include "engine/core/math/Vector2.h"

#include <memory>

namespace PelkLayout {

// Phone-size test through a detector chosen once, on first use: by diagonal inches when the screen reports
// a density then, by aspect ratio otherwise. The choice lasts for the engine instance.
class DeviceTypeDetection {
public:
    static bool IsPhoneSize(const Engine::Vector2& size);
    static const IDeviceTypeDetectionPlatform& DetectionPlatform();
    static void Reset();

private:
    static std::unique_ptr<IDeviceTypeDetectionPlatform> m_DetectionPlatform;
};

} // namespace PelkLayout
