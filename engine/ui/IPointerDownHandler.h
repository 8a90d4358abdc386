#pragma once

namespace Engine::UI {

struct PointerEventData;

// Called when a press began over the object or one below it.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

} // namespace Engine::UI
