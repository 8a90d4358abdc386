/*
 * Derives one state from the interactable flags and the pointer flags, and tints the target
 * graphic when that state changes. The pointer events and most setters change a field and then
 * call ApplyState, which compares the new state with m_Applied. Update calls it as well, to notice
 * changes that raise no event here. Clearing m_HasApplied forces the next call to apply the tint
 * even if the state is the same.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine::UI {

void Selectable::Awake() {
    // A graphic assigned beforehand is kept. If the object has none either, the state is still
    // tracked but nothing is tinted.
    if (!m_TargetGraphic) m_TargetGraphic = GetGameObject()->GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    m_HasApplied = false;
    ApplyState();
}

void Selectable::OnDisable() {
    // Forgets the pointer, so a control enabled again starts neither highlighted nor pressed until
    // new events arrive.
    m_PointerInside = false;
    m_PointerDown = false;
    // Takes the tint off at once, with a fade time of 0, so the graphic does not keep the colour
    // of its last state.
    if (Graphic* graphic = m_TargetGraphic.Get(); graphic && m_Transition == SelectableTransition::ColorTint)
        graphic->CrossFadeColor(Color::White(), 0.0f, true, true);
    m_HasApplied = false;
}

void Selectable::Update() {
    ApplyState(); // canvas groups above may have changed
}

void Selectable::SetInteractable(bool value) {
    m_Interactable = value;
    ApplyState();
}

bool Selectable::IsInteractable() const {
    return m_Interactable && CanvasGroup::InteractableFor(GetGameObject());
}

Graphic* Selectable::TargetGraphic() const {
    return m_TargetGraphic.Get();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    m_TargetGraphic = graphic;
    // The new graphic has not received the current tint, though the state itself may be unchanged.
    m_HasApplied = false;
    ApplyState();
}

void Selectable::SetColors(const ColorBlock& colors) {
    m_Colors = colors;
    m_HasApplied = false;
    ApplyState();
}

// The order of the tests sets the priority. A pointer that leaves while held down clears only
// m_PointerInside, so the control stays Pressed until the up event; one that is not interactable
// is Disabled whatever the pointer does.
SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (m_PointerDown) return SelectionState::Pressed;
    if (m_PointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::ApplyState() {
    if (!IsActiveAndEnabled()) return;
    const SelectionState state = CurrentSelectionState();
    // Runs every frame through Update; without this test each frame would start the colour fade
    // again.
    if (m_HasApplied && state == m_Applied) return;
    // Recorded before the graphic is checked, so a control without one also returns early on later
    // calls.
    m_Applied = state;
    m_HasApplied = true;
    Graphic* graphic = m_TargetGraphic.Get();
    if (!graphic || m_Transition != SelectableTransition::ColorTint) return;
    Color tint = m_Colors.normalColor;
    if (state == SelectionState::Highlighted) tint = m_Colors.highlightedColor;
    if (state == SelectionState::Pressed) tint = m_Colors.pressedColor;
    if (state == SelectionState::Disabled) tint = m_Colors.disabledColor;
    graphic->CrossFadeColor(tint * m_Colors.colorMultiplier, m_Colors.fadeDuration, true, true);
}

void Selectable::OnPointerDown(PointerEventData&) {
    // A press on a disabled control is not remembered, so it does not turn Pressed if it becomes
    // interactable while the pointer is still down.
    if (!IsInteractable()) return;
    m_PointerDown = true;
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Cleared even when not interactable, or a control disabled during a press would come back as
    // Pressed.
    m_PointerDown = false;
    ApplyState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_PointerInside = true;
    ApplyState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    m_PointerInside = false;
    ApplyState();
}

} // namespace Engine::UI

// The registered names are written out apart from the member names, so renaming a member does not
// change them.
ENGINE_TYPE(Engine::UI::ColorBlock, "Engine.UI.ColorBlock") {
    type.Field("m_NormalColor", &Self::normalColor)
        .Field("m_HighlightedColor", &Self::highlightedColor)
        .Field("m_PressedColor", &Self::pressedColor)
        .Field("m_DisabledColor", &Self::disabledColor)
        .Field("m_ColorMultiplier", &Self::colorMultiplier)
        .Field("m_FadeDuration", &Self::fadeDuration);
}

ENGINE_TYPE(Engine::UI::SelectableTransition, "Engine.UI.Selectable.Transition") {
    type.Value("None", Self::None).Value("ColorTint", Self::ColorTint);
}

// The pointer flags and the applied state are left out, being valid only while the control runs.
ENGINE_TYPE(Engine::UI::Selectable, "Engine.UI.Selectable") {
    type.Base<Engine::Behaviour>()
        .Field("m_Interactable", &Self::m_Interactable)
        .Field("m_Transition", &Self::m_Transition)
        .Field("m_Colors", &Self::m_Colors)
        .Field("m_TargetGraphic", &Self::m_TargetGraphic);
}
