#pragma once

namespace Engine::UI {

struct PointerEventData;

// Called when the press this object took ended, wherever the pointer is.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

} // namespace Engine::UI
