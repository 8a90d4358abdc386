#pragma once

namespace Engine::UI {

struct PointerEventData;

// Called when a press found this drag handler.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

} // namespace Engine::UI
