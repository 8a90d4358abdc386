#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/ui/RaycastResult.h"

#include <vector>

namespace Engine::UI {

struct PointerEventData;

// Turns the frame's pointers into UI events. The first enabled event system is the current one (a
// second one logs a warning and waits until it is the first); in its Update, early in the frame, it
// brings the canvases up to date and lets the PointerInputModule on its object send the events.
class EventSystem : public Behaviour {
    ENGINE_TYPE_ACCESS(EventSystem);

public:
    static EventSystem* Current();

    int PixelDragThreshold() const { return m_DragThreshold; }
    void SetPixelDragThreshold(int pixels) { m_DragThreshold = pixels; }
    GameObject* CurrentSelectedGameObject() const { return m_Selected.Get(); }
    void SetSelectedGameObject(GameObject* object) { m_Selected = object; }
    // Every hit of every enabled raycaster, front first.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    // Whether the pointer (a finger id, or -1 for the mouse) is over a canvas object.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    int ExecutionOrder() const override { return -1000; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    int m_DragThreshold = 10;
    Ref<GameObject> m_Selected;
};

} // namespace Engine::UI
