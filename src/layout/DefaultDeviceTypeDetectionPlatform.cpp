/*
 * Judges phone size by shape alone, dividing the long side by the short one according to the
 * current screen's orientation.
 */
#include "src/layout/DefaultDeviceTypeDetectionPlatform.h"

#include "engine/input/Screen.h"

namespace PelkLayout {

bool DefaultDeviceTypeDetectionPlatform::IsPhoneSize(const Engine::Vector2& size) const {
    if (size.x <= 0.0f || size.y <= 0.0f) return false;
    const bool landscape = Engine::Screen::Width() > Engine::Screen::Height();
    // In landscape 1920 x 1080 gives 1.78, a phone; 1024 x 768 gives 1.33, not a phone.
    const float ratio = landscape ? size.x / size.y : size.y / size.x;
    return ratio > PhoneAspect;
}

} // namespace PelkLayout
