#pragma once

#include "engine/core/math/Vector2.h"
#include "engine/gui/EventType.h"
#include "engine/input/KeyCode.h"

namespace Engine {

// The event of the GUI pass that runs now (Event.current): its type, where the pointer is, which button
// or key, how far the pointer moved since the last pointer event, and the click count. Positions read in
// the coordinates of the calling code: the screen with a top-left origin, through the inverse of the GUI
// matrix, relative to the innermost group.
class GUIEvent {
public:
    // The pass's event; outside a pass, an event of type Ignore.
    static GUIEvent& Current();

    EventType Type() const { return m_Type; }
    // The type before Use().
    EventType RawType() const { return m_RawType; }
    // The type as a control with this id should treat it: pointer events read Ignore while another
    // control is the hot control.
    EventType GetTypeForControl(int controlId) const;
    Vector2 MousePosition() const;
    Vector2 Delta() const;
    int Button() const { return m_Button; }
    Engine::KeyCode Key() const { return m_KeyCode; }
    // The character a key press types (0 for none).
    char32_t Character() const { return m_Character; }
    int ClickCount() const { return m_ClickCount; }
    bool IsMouse() const;
    bool IsKey() const { return m_RawType == EventType::KeyDown || m_RawType == EventType::KeyUp; }
    // Takes the event: every control and behaviour after this one sees it as Used.
    void Use();

    // Set by the GUI's pass driver.
    void Set(EventType type, Vector2 screenPosition, Vector2 screenDelta, int button, Engine::KeyCode key,
             char32_t character, int clickCount);
    Vector2 ScreenPosition() const { return m_ScreenPosition; }

private:
    EventType m_Type = EventType::Ignore;
    EventType m_RawType = EventType::Ignore;
    Vector2 m_ScreenPosition;
    Vector2 m_ScreenDelta;
    int m_Button = 0;
    Engine::KeyCode m_KeyCode = Engine::KeyCode::None;
    char32_t m_Character = 0;
    int m_ClickCount = 0;
};

} // namespace Engine
