#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"

namespace Support {

// A click on the button as the event system delivers it (only an interactable, enabled button raises OnClick).
inline void Click(Engine::UI::Button* button) {
    Engine::UI::PointerEventData click;
    button->OnPointerClick(click);
}

} // namespace Support
