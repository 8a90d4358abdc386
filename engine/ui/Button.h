#pragma once

#include "engine/core/Event.h"
#include "engine/core/EventSink.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI {

// Raises OnClick when clicked while it is interactable and enabled.
class Button : public Selectable, public IPointerClickHandler {
    ENGINE_TYPE_ACCESS(Button);

public:
    EventSink<> OnClick() { return m_OnClick; }
    void OnPointerClick(PointerEventData& eventData) override;

private:
    Event<> m_OnClick;
};

} // namespace Engine::UI
