#pragma once

namespace Engine {

// What a control id may receive: Passive ids never take the keyboard; Keyboard ids can (text fields).
enum class FocusType { Passive = 0, Keyboard = 1 };

} // namespace Engine
