/*
 * Lists the preview overlays that can be active, with fixed numeric values.
 */
#pragma once

namespace PelkLayout {

enum class OverlayType {
    None = 0,
    iPhoneX_Notch_Left = 1,
    iPhoneX_Notch_Left_SafeArea = 2,
    iPhoneX_Notch_Right = 3,
    iPhoneX_Notch_Right_SafeArea = 4
};

} // namespace PelkLayout
