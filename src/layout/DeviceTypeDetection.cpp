/*
 * Answers phone-size questions through one shared detector, which is built on the first question
 * and kept until Reset drops it.
 */
#include "src/layout/DeviceTypeDetection.h"

#include "src/layout/AndroidDeviceTypeDetectionPlatform.h"
#include "src/layout/DefaultDeviceTypeDetectionPlatform.h"

#include "engine/core/StaticResets.h"
#include "engine/input/Screen.h"

namespace PelkLayout {

std::unique_ptr<IDeviceTypeDetectionPlatform> DeviceTypeDetection::m_DetectionPlatform;

ENGINE_STATIC_RESET(DeviceTypeDetection::Reset);

void DeviceTypeDetection::Reset() {
    // The next question builds a detector from the density of that moment. References handed out
    // by DetectionPlatform before this call dangle.
    m_DetectionPlatform.reset();
}

const IDeviceTypeDetectionPlatform& DeviceTypeDetection::DetectionPlatform() {
    // The density is read only while no detector exists, so a later change does not switch the
    // method.
    if (!m_DetectionPlatform) {
        // The density alone decides, whatever the platform.
        if (Engine::Screen::Dpi() > 0.0f)
            m_DetectionPlatform = std::make_unique<AndroidDeviceTypeDetectionPlatform>();
        else
            m_DetectionPlatform = std::make_unique<DefaultDeviceTypeDetectionPlatform>();
    }
    return *m_DetectionPlatform;
}

bool DeviceTypeDetection::IsPhoneSize(const Engine::Vector2& size) {
    return DetectionPlatform().IsPhoneSize(size);
}

} // namespace PelkLayout
