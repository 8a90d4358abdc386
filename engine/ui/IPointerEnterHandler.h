#pragma once

namespace Engine::UI {

struct PointerEventData;

// Called when the pointer came over the object or one below it.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

} // namespace Engine::UI
