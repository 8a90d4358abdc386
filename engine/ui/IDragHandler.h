#pragma once

namespace Engine::UI {

struct PointerEventData;

// Called when every move while dragging.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

} // namespace Engine::UI
