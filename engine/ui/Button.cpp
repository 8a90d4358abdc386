/*
 * Turns a pointer click into the click event, dropping clicks while the button is inactive,
 * disabled or not interactable.
 */
#include "engine/ui/Button.h"

#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"

namespace Engine::UI {

void Button::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    m_OnClick.Raise();
}

} // namespace Engine::UI

ENGINE_TYPE(Engine::UI::Button, "Engine.UI.Button") {
    type.Base<Engine::UI::Selectable>();
}
