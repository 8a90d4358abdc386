/*
 * Shows or hides a preview by switching its whole game object, so everything below that object
 * appears and disappears with it.
 */
#include "src/layout/OverlayElement.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkLayout::OverlayElement, "PelkLayout.OverlayElement") {
    type.Base<Engine::Behaviour>().Field("m_OverlayType", &Self::m_OverlayType);
}

namespace PelkLayout {

void OverlayElement::Activate() {
    GetGameObject()->SetActive(true);
}

void OverlayElement::Deactivate() {
    GetGameObject()->SetActive(false);
}

} // namespace PelkLayout
