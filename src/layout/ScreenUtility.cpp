/*
 * Converts the screen's pixel size into layout points. On a dense screen the short side is matched
 * to a fixed number of points for the device class, and height and width follow from that ratio.
 * In the editor the density plays no part: the height comes from the device class and the aspect
 * alone. Nothing is stored here, so each call reads the screen again.
 */
#include "src/layout/ScreenUtility.h"

#include "src/layout/DeviceTypeDetection.h"

#include "engine/core/Application.h"
#include "engine/input/Screen.h"

#include <algorithm>

namespace PelkLayout {

Engine::Vector2 ScreenUtility::Size() {
    return {static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height())};
}

float ScreenUtility::Aspect() {
    return AspectFromSize(Size());
}

float ScreenUtility::AspectFromSize(const Engine::Vector2& size) {
    return size.x / size.y;
}

bool ScreenUtility::IsLandscape() {
    return Engine::Screen::Width() > Engine::Screen::Height();
}

bool ScreenUtility::IsEditor() {
    const Engine::RuntimePlatform platform = Engine::Application::Platform();
    return platform == Engine::RuntimePlatform::OSXEditor || platform == Engine::RuntimePlatform::WindowsEditor;
}

bool ScreenUtility::IsKindle() {
    return Engine::Application::Platform() == Engine::RuntimePlatform::Android;
}

bool ScreenUtility::IsPhone() {
    // Android is ruled out first, so the size detector is not consulted there.
    return !IsKindle() && IsPhoneSize(Size());
}

bool ScreenUtility::IsPhoneSize(const Engine::Vector2& size) {
    return DeviceTypeDetection::IsPhoneSize(size);
}

bool ScreenUtility::IsRetina() {
    // An unknown density of 0 counts as not dense, which makes a point equal to a pixel.
    return Engine::Screen::Dpi() > static_cast<float>(IsKindle() ? STANDARD_KINDLE_DPI : STANDARD_DPI);
}

float ScreenUtility::PointsToPixelsRatio() {
    if (!IsRetina()) return 1.0f;
    const float shortSide = static_cast<float>(std::min(Engine::Screen::Width(), Engine::Screen::Height()));
    if (IsKindle()) return shortSide / KINDLE_HEIGHT_IN_POINTS;
    // A pad with a short side of 1536 pixels gets 1536 / 768 = 2 pixels per point.
    return shortSide / (IsPhone() ? PHONE_HEIGHT_IN_POINTS : PAD_HEIGHT_IN_POINTS);
}

float ScreenUtility::CalculateHeightInPoints() {
    if (!IsEditor()) return static_cast<float>(Engine::Screen::Height()) / PointsToPixelsRatio();
    const float shortSide = static_cast<float>(IsPhone() ? PHONE_HEIGHT_IN_POINTS : PAD_HEIGHT_IN_POINTS);
    const bool portraitOrSquare = Engine::Screen::Height() >= Engine::Screen::Width();
    // The class height measures the short side. In portrait the height is the long side, so it is
    // divided by the aspect: 640 x 960 on a phone gives 320 / 0.667 = 480.
    return portraitOrSquare ? shortSide / Aspect() : shortSide;
}

float ScreenUtility::WidthInPoints() {
    return Aspect() * CalculateHeightInPoints();
}

Engine::Vector2 ScreenUtility::SizeInPoints() {
    return {WidthInPoints(), CalculateHeightInPoints()};
}

} // namespace PelkLayout
