/*
 * Keeps an on/off state and mirrors it in the alpha of a graphic. The ways of changing the state
 * or the graphic end in ShowGraphic, and only SetIsOn, which clicks also use, raises the event.
 */
#include "engine/ui/Toggle.h"

#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Graphic.h"

namespace Engine::UI {

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::SetIsOn(bool value) {
    // An unchanged value raises nothing, so listeners that set each other's toggles come to rest.
    if (value == m_IsOn) return;
    m_IsOn = value;
    ShowGraphic();
    // Raised last, so a listener already sees the new state and graphic.
    m_OnValueChanged.Raise(m_IsOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    m_IsOn = value;
    ShowGraphic();
}

void Toggle::SetGraphic(Graphic* graphic) {
    m_Graphic = graphic;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* graphic = m_Graphic.Get()) {
        Color tint = graphic->CanvasRendererColor();
        // Only alpha changes; the rest of the tint is kept.
        tint.a = m_IsOn ? 1.0f : 0.0f;
        graphic->SetCanvasRendererColor(tint);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!m_IsOn);
}

} // namespace Engine::UI

ENGINE_TYPE(Engine::UI::Toggle, "Engine.UI.Toggle") {
    type.Base<Engine::UI::Selectable>().Field("m_IsOn", &Self::m_IsOn).Field("m_Graphic", &Self::m_Graphic);
}
