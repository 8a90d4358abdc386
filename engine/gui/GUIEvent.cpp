/*
 * Holds the input state of one GUI pass and answers it in the caller's coordinates. Set fills it
 * in screen space, the getters convert through the subsystem when asked, and Use marks it as
 * taken.
 */
#include "engine/gui/GUIEvent.h"

#include "engine/core/Runtime.h"
#include "engine/gui/GUISubsystem.h"

namespace Engine {

GUIEvent& GUIEvent::Current() {
    return GUISubsystem::Current().event;
}

EventType GUIEvent::GetTypeForControl(int controlId) const {
    // Used is returned before the hot control is looked at, so a taken event never turns into
    // Ignore.
    if (!IsMouse() || m_Type == EventType::Used) return m_Type;
    const int hot = GUISubsystem::Current().hotControl;
    return hot == 0 || hot == controlId ? m_Type : EventType::Ignore;
}

bool GUIEvent::IsMouse() const {
    return m_RawType == EventType::MouseDown || m_RawType == EventType::MouseUp || m_RawType == EventType::MouseMove ||
           m_RawType == EventType::MouseDrag;
}

Vector2 GUIEvent::MousePosition() const {
    return GUISubsystem::Current().ScreenToGUI(m_ScreenPosition);
}

Vector2 GUIEvent::Delta() const {
    const GUISubsystem& gui = GUISubsystem::Current();
    // Both ends are mapped before subtracting, so a group's offset cancels out while the matrix's
    // scale still applies.
    return gui.ScreenToGUI(m_ScreenPosition) - gui.ScreenToGUI(m_ScreenPosition - m_ScreenDelta);
}

void GUIEvent::Use() {
    // Layout and repaint are every behaviour's; only input can be taken.
    if (m_Type == EventType::Layout || m_Type == EventType::Repaint || m_Type == EventType::Ignore) return;
    m_Type = EventType::Used;
}

void GUIEvent::Set(EventType type, Vector2 screenPosition, Vector2 screenDelta, int button, Engine::KeyCode key,
                   char32_t character, int clickCount) {
    // Use changes only m_Type, so IsMouse and IsKey keep answering after the event was taken.
    m_Type = m_RawType = type;
    m_ScreenPosition = screenPosition;
    m_ScreenDelta = screenDelta;
    m_Button = button;
    m_KeyCode = key;
    m_Character = character;
    m_ClickCount = clickCount;
}

} // namespace Engine
