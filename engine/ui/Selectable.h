#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/SelectableTransition.h"
#include "engine/ui/SelectionState.h"

namespace Engine::UI {

class Graphic;

// A control that follows the pointer: Normal, Highlighted (pointer over it), Pressed (held down on it) or
// Disabled (not interactable itself, or below a canvas group that is not). With the colour tint
// transition its target graphic (the graphic on its object unless set) is tinted by the state's colour;
// the change is immediate.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
    ENGINE_TYPE_ACCESS(Selectable);

public:
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool value);
    // Interactable itself and through every canvas group above it.
    bool IsInteractable() const;
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    SelectableTransition Transition() const { return m_Transition; }
    void SetTransition(SelectableTransition transition) { m_Transition = transition; }
    const ColorBlock& Colors() const { return m_Colors; }
    void SetColors(const ColorBlock& colors);
    SelectionState CurrentSelectionState() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void ApplyState();

    bool m_Interactable = true;
    SelectableTransition m_Transition = SelectableTransition::ColorTint;
    ColorBlock m_Colors;
    Ref<Graphic> m_TargetGraphic;

private:
    bool m_PointerInside = false;
    bool m_PointerDown = false;
    SelectionState m_Applied = SelectionState::Normal;
    bool m_HasApplied = false;
};

} // namespace Engine::UI
