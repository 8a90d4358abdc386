#pragma once

namespace Engine::UI {

struct PointerEventData;

// Called when the pointer left the object and everything below it.
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

} // namespace Engine::UI
