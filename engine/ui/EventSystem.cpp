/*
 * Keeps one event system in charge of pointer input and gathers sorted raycast hits. Enabling and
 * disabling register and unregister the component with the UISubsystem, which tells who is
 * current; Update then hands the frame to the PointerInputModule on the same object. RaycastAll
 * and IsPointerOverGameObject are queries that leave the event system unchanged.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/UISubsystem.h"

#include <algorithm>

namespace Engine::UI {

EventSystem* EventSystem::Current() {
    return UISubsystem::Current().CurrentEventSystem();
}

void EventSystem::OnEnable() {
    UISubsystem& ui = UISubsystem::Current();
    if (EventSystem* current = ui.CurrentEventSystem(); current && current != this)
        Log::Warning("EventSystem: another event system (" + current->Name() +
                         ") is current; this one waits until it is disabled.",
                     this);
    // Registered even when another system is current, so that it can take over later.
    ui.AddEventSystem(this);
}

void EventSystem::OnDisable() {
    UISubsystem::Current().RemoveEventSystem(this);
}

void EventSystem::Update() {
    if (Current() != this) return;
    auto* module = GetGameObject()->GetComponent<PointerInputModule>();
    if (!module || !module->IsActiveAndEnabled()) return;
    module->Process(*this); // it brings the canvases up to date when a pointer needs a raycast
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    results.clear();
    // Copied: a raycast may enable or disable raycasters.
    std::vector<Ref<GraphicRaycaster>> raycasters = UISubsystem::Current().Raycasters();
    for (const Ref<GraphicRaycaster>& ref : raycasters)
        if (GraphicRaycaster* raycaster = ref.Get(); raycaster && raycaster->IsActiveAndEnabled())
            raycaster->Raycast(eventData, results);
    // Numbers the hits in the order they were gathered, before sorting moves them, to serve as the
    // last tie-break.
    for (size_t i = 0; i < results.size(); ++i)
        results[i].index = static_cast<int>(i);
    std::stable_sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
        // Distance counts only between hits equal in camera depth, sorting order and depth:
        // sortingOrder 2 at distance 50 comes before sortingOrder 1 at distance 5.
        if (a.cameraDepth != b.cameraDepth) return a.cameraDepth > b.cameraDepth;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.index < b.index;
    });
}

// Reads the object recorded for the pointer, without a new raycast; an unknown pointer or absent
// module gives false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const auto* module = GetGameObject()->GetComponent<PointerInputModule>();
    const PointerEventData* data = module ? module->GetPointer(pointerId) : nullptr;
    return data && data->pointerEnter.Get() != nullptr;
}

} // namespace Engine::UI

ENGINE_TYPE(Engine::UI::EventSystem, "Engine.UI.EventSystem") {
    type.Base<Engine::Behaviour>().Field("m_DragThreshold", &Self::m_DragThreshold);
}
