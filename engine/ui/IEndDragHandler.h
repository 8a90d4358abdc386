#pragma once

namespace Engine::UI {

struct PointerEventData;

// Called when the press of a drag ended.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

} // namespace Engine::UI
