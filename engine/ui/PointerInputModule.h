#pragma once

#include "engine/core/Behaviour.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/ui/PointerEventData.h"

#include <map>

namespace Engine::UI {

class EventSystem;

// Reads the touch list and the primary mouse button each frame for its event system and sends enter,
// exit, down, up, click, begin-drag, drag and end-drag. A press goes to the nearest down handler above the
// hit object (else the nearest click handler); a release sends up to it, and a click when the pointer is
// still over it and it was not dragged away. A cancelled touch sends up but no click. A drag starts once
// the pointer moved PixelDragThreshold pixels from the press.
class PointerInputModule : public Behaviour {
    ENGINE_TYPE_ACCESS(PointerInputModule);

public:
    void Process(EventSystem& system);
    // The pointer's state; null when it is not down (touch) or not known.
    const PointerEventData* GetPointer(int pointerId) const;

private:
    void ProcessPointer(EventSystem& system, PointerEventData& data, bool pressed, bool released, bool cancelled,
                        bool held, bool leaveOnRelease);
    void ProcessPress(PointerEventData& data, bool pressed, bool released, bool cancelled);
    void ProcessDrag(EventSystem& system, PointerEventData& data);
    static void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter);

    std::map<int, PointerEventData> m_Pointers;
};

} // namespace Engine::UI
