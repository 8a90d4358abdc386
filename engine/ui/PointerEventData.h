#pragma once

#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"
#include "engine/ui/RaycastResult.h"

#include <vector>

namespace Engine {
class GameObject;
}

namespace Engine::UI {

// One pointer (a finger by its id, or the mouse as -1) as the event system follows it.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    // What the pointer is over (the hit object), and the objects it entered on the way up.
    Ref<GameObject> pointerEnter;
    std::vector<Ref<GameObject>> hovered;
    // The handler of the press (down, else click), the object hit at the press, and the drag handler.
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0.0f;
    bool used = false;

    void Use() { used = true; }
    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }
};

} // namespace Engine::UI
