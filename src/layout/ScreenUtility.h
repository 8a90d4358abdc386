#pragma once

#include "engine/core/math/Vector2.h"

namespace PelkLayout {

// Screen metrics in layout points, so that sizes are authored once per device class (phone, pad, and the
// Android class, which the member names call Kindle) and look alike everywhere.
class ScreenUtility {
public:
    static constexpr int KINDLE_HEIGHT_IN_POINTS = 800;
    static constexpr int KINDLE_WIDTH_IN_POINTS = 1280;
    static constexpr int PAD_HEIGHT_IN_POINTS = 768;
    static constexpr int PAD_WIDTH_IN_POINTS = 1024;
    static constexpr int PHONE_HEIGHT_IN_POINTS = 320;
    static constexpr int PHONE_WIDTH_IN_POINTS = 480;
    static constexpr int STANDARD_KINDLE_DPI = 216;
    static constexpr int STANDARD_DPI = 167;

    // Pixels.
    static Engine::Vector2 Size();
    static float Aspect();
    static float AspectFromSize(const Engine::Vector2& size);
    static bool IsLandscape();
    // The authoring editor on macOS or Windows.
    static bool IsEditor();
    // Running on Android.
    static bool IsKindle();
    // Never on Android; elsewhere by the screen size.
    static bool IsPhone();
    static bool IsPhoneSize(const Engine::Vector2& size);
    static bool IsRetina();
    // Pixels per point: 1 on a sparse screen; on a dense one the short side measures 800 points on
    // Android, 320 on phones and 768 on pads.
    static float PointsToPixelsRatio();
    static float CalculateHeightInPoints();
    static float HeightInPoints() { return CalculateHeightInPoints(); }
    static float WidthInPoints();
    static Engine::Vector2 SizeInPoints();
};

} // namespace PelkLayout
