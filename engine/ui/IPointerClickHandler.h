#pragma once

namespace Engine::UI {

struct PointerEventData;

// Called when the press this object took ended over it.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

} // namespace Engine::UI
