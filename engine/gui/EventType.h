#pragma once

namespace Engine {

// The kind of a GUI pass (GUIEvent::Type). Layout and Repaint come every frame; the others come one per
// pointer or key event. An event a control has taken reads Used for everyone after it; Ignore is what
// GUIEvent::GetTypeForControl answers to a control that another one has captured.
enum class EventType {
    MouseDown = 0,
    MouseUp = 1,
    MouseMove = 2,
    MouseDrag = 3,
    KeyDown = 4,
    KeyUp = 5,
    Repaint = 7,
    Layout = 8,
    Ignore = 11,
    Used = 12
};

} // namespace Engine
