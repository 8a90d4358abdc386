/*
 * Tells phones by size: divides both pixel sides by the density to get inches and compares the
 * diagonal with the limit.
 */
#include "src/layout/AndroidDeviceTypeDetectionPlatform.h"

#include "engine/input/Screen.h"

#include <cmath>

namespace PelkLayout {

bool AndroidDeviceTypeDetectionPlatform::IsPhoneSize(const Engine::Vector2& size) const {
    const float dpi = Engine::Screen::Dpi();
    // Without a usable density no inch size can be computed, so the answer is not a phone.
    if (dpi <= 0.0f) return false;
    const float width = size.x / dpi;
    const float height = size.y / dpi;
    return std::sqrt(width * width + height * height) < m_MaxPhoneSizeInches;
}

} // namespace PelkLayout
