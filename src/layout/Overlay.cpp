#include "src/layout/Overlay.h"

#include "src/layout/IOverlayElement.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkLayout::OverlayType, "PelkLayout.OverlayType") {
    type.Value("None", Self::None)
        .Value("iPhoneX_Notch_Left", Self::iPhoneX_Notch_Left)
        .Value("iPhoneX_Notch_Left_SafeArea", Self::iPhoneX_Notch_Left_SafeArea)
        .Value("iPhoneX_Notch_Right", Self::iPhoneX_Notch_Right)
        .Value("iPhoneX_Notch_Right_SafeArea", Self::iPhoneX_Notch_Right_SafeArea);
}

ENGINE_TYPE(PelkLayout::Overlay, "PelkLayout.Overlay") {
    type.Base<Engine::Behaviour>()
        .Field("m_ActiveOverlay", &Self::m_ActiveOverlay, PelkLayout::OverlayType::None)
        .Method("OnOverlayTypeChanged", &Self::OnOverlayTypeChanged);
}

namespace PelkLayout {

void Overlay::OnOverlayTypeChanged() {
    for (IOverlayElement* element : GetComponentsInChildren<IOverlayElement>(true)) {
        if (element->OverlayType() == m_ActiveOverlay)
            element->Activate();
        else
            element->Deactivate();
    }
}

} // namespace PelkLayout
