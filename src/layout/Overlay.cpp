/*
 * Activates the elements below this object whose type is the active one and deactivates the
 * others.
 */
#include "src/layout/Overlay.h"

#include "src/layout/IOverlayElement.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkLayout::Overlay, "PelkLayout.Overlay") {
    type.Base<Engine::Behaviour>()
        .Field("m_ActiveOverlay", &Self::m_ActiveOverlay)
        .Method("OnOverlayTypeChanged", &Self::OnOverlayTypeChanged);
}

namespace PelkLayout {

void Overlay::OnOverlayTypeChanged() {
    // Passing true includes inactive objects; without it an element switched off earlier would not
    // be found and could not be shown again.
    for (IOverlayElement* element : GetComponentsInChildren<IOverlayElement>(true)) {
        if (element->OverlayType() == m_ActiveOverlay)
            element->Activate();
        else
            element->Deactivate();
    }
}

} // namespace PelkLayout
