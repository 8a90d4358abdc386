#pragma once

#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/gui/FocusType.h"

namespace Engine {

// Control ids, the hot control (the control holding the pointer) and the keyboard control, and
// conversions between GUI and screen coordinates (screen: pixels, top-left origin).
//
// An id comes from a hint and the place in the pass: the n-th request with a hint in a behaviour's call
// (or window function) gets the same id in every pass and frame while the calls stay the same, so ids
// survive other controls appearing with other hints. Never 0; unique per behaviour and window.
class GUIUtility {
public:
    GUIUtility() = delete;

    static int GetControlID(FocusType focus);
    static int GetControlID(int hint, FocusType focus);
    static int HotControl();
    static void SetHotControl(int id);
    static int KeyboardControl();
    static void SetKeyboardControl(int id);

    static Vector2 GUIToScreenPoint(Vector2 guiPoint);
    static Vector2 ScreenToGUIPoint(Vector2 screenPoint);
    static Rect GUIToScreenRect(const Rect& guiRect);
    static Rect ScreenToGUIRect(const Rect& screenRect);
    // Multiplies the GUI matrix by a scale about a pivot (GUI coordinates).
    static void ScaleAroundPivot(Vector2 scale, Vector2 pivot);
};

} // namespace Engine
