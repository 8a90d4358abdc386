/*
 * Registers the overlay types with reflection, each under the name of its enumerator; a new
 * enumerator needs its own entry here.
 */
#include "src/layout/OverlayType.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkLayout::OverlayType, "PelkLayout.OverlayType") {
    type.Value("None", Self::None)
        .Value("iPhoneX_Notch_Left", Self::iPhoneX_Notch_Left)
        .Value("iPhoneX_Notch_Left_SafeArea", Self::iPhoneX_Notch_Left_SafeArea)
        .Value("iPhoneX_Notch_Right", Self::iPhoneX_Notch_Right)
        .Value("iPhoneX_Notch_Right_SafeArea", Self::iPhoneX_Notch_Right_SafeArea);
}
