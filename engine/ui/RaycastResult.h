#pragma once

#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

class GraphicRaycaster;

// One thing under a pointer. Results are ranked by the event camera's depth (overlays above every
// camera), then sorting order, then depth in the canvas (later drawn first), then distance.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<GraphicRaycaster> module;
    float distance = 0.0f;
    float cameraDepth = 0.0f;
    int sortingOrder = 0;
    int depth = 0;
    int index = 0;
    Vector3 worldPosition;
    Vector2 screenPosition;

    bool IsValid() const { return gameObject.Get() != nullptr; }
};

} // namespace Engine::UI
