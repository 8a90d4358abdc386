#pragma once

namespace Engine::UI {

struct PointerEventData;

// Called when the pointer moved past the drag threshold while pressing.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

} // namespace Engine::UI
