#pragma once

#include "engine/core/math/Vector2.h"
#include "engine/input/KeyCode.h"

namespace Engine {

// One raw input event as it arrived between two frames. The input phase keeps the frame's events in the
// order they happened beside the snapshot, for readers that need every press and release (the GUI).
struct InputEvent {
    enum class Kind { FingerDown, FingerMove, FingerUp, FingerCancel, MouseDown, MouseUp, MouseMove, KeyDown, KeyUp };
    Kind kind = Kind::MouseMove;
    int id = 0; // finger id or mouse button
    KeyCode key = KeyCode::None;
    Vector2 position; // pixels, origin bottom left (fingers and mouse)
};

} // namespace Engine
