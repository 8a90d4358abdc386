/*
 * Turns touches and the mouse into pointer events for UI objects. Process updates one
 * PointerEventData per pointer and passes it to ProcessPointer, which raycasts, then handles press
 * and release, then hover, then dragging. The stages share that record: the press stage picks the
 * press and drag targets, the drag stage may take the press away, and the release clears them.
 * Handlers run in the middle of all this and may destroy objects, so targets are kept as Ref and
 * looked up again.
 */
#include "engine/ui/PointerInputModule.h"

#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"

#include <algorithm>

namespace Engine::UI {

namespace {

constexpr int MousePointer = -1;
// In unscaled seconds, from one press to the next.
constexpr float DoubleClickTime = 0.3f;

// Climbs from a until it meets an object that is b or contains b. The result may be a or b itself;
// it is null when either is null or they share no ancestor.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    for (Transform* t = a ? a->GetTransform() : nullptr; t; t = t->Parent())
        if (b && (b->GetTransform() == t || b->GetTransform()->IsChildOf(t))) return t->GetGameObject();
    return nullptr;
}

} // namespace

const PointerEventData* PointerInputModule::GetPointer(int pointerId) const {
    auto it = m_Pointers.find(pointerId);
    return it == m_Pointers.end() ? nullptr : &it->second;
}

void PointerInputModule::Process(EventSystem& system) {
    // A handler may destroy this module during dispatch; the Ref tells the loop when its members
    // may no longer be touched.
    Ref<PointerInputModule> alive(this);
    // The canvases are brought up to date before the first raycast of the frame; with no pointer to serve, the
    // frame's render pass is the only update.
    bool canvasesUpdated = false;
    auto updateCanvases = [&canvasesUpdated] {
        if (!canvasesUpdated) Canvas::ForceUpdateCanvases();
        canvasesUpdated = true;
    };
    for (const Touch& touch : Input::Touches()) {
        const bool pressed = touch.phase == TouchPhase::Began;
        const bool cancelled = touch.phase == TouchPhase::Cancelled;
        const bool released = touch.phase == TouchPhase::Ended || cancelled;
        if (!pressed && !m_Pointers.count(touch.fingerId)) continue; // went down before we listened
        PointerEventData& data = m_Pointers[touch.fingerId];
        data.pointerId = touch.fingerId;
        // At a press there is no earlier position of this touch to measure from, so the delta is
        // zero.
        data.delta = pressed ? Vector2() : touch.position - data.position;
        data.position = touch.position;
        updateCanvases();
        ProcessPointer(system, data, pressed, released, cancelled, true, true);
        if (!alive) return;
        // A lifted finger leaves no record, so a reused id starts fresh, without a last press or
        // click count. The mouse's record stays, which keeps its position and click count between
        // presses.
        if (released) m_Pointers.erase(touch.fingerId);
    }
    // The mouse costs nothing while it rests with no button down: it counts once it moves (from where it was last
    // seen, or from the corner where it starts) or a button changes.
    const bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0), held = Input::GetMouseButton(0);
    const Vector3 mouse3 = Input::MousePosition();
    const Vector2 mouse(mouse3.x, mouse3.y);
    auto known = m_Pointers.find(MousePointer);
    const bool moved =
        Input::MousePresent() && !(mouse == (known == m_Pointers.end() ? Vector2() : known->second.position));
    if (moved || down || up || held) {
        PointerEventData& data = m_Pointers[MousePointer];
        data.pointerId = MousePointer;
        data.delta = mouse - data.position;
        data.position = mouse;
        updateCanvases();
        ProcessPointer(system, data, down, up, false, held, false);
    }
}

void PointerInputModule::ProcessPointer(EventSystem& system, PointerEventData& data, bool pressed, bool released,
                                        bool cancelled, bool held, bool leaveOnRelease) {
    std::vector<RaycastResult> results;
    system.RaycastAll(data, results);
    data.pointerCurrentRaycast = results.empty() ? RaycastResult() : results.front();
    data.used = false;
    ProcessPress(data, pressed, released, cancelled);
    // A lifted finger no longer hovers over anything, so all it entered gets its exit. The mouse
    // is still there after a release and goes on to the normal hover update.
    if (released && leaveOnRelease) {
        HandlePointerExitAndEnter(data, nullptr);
        return;
    }
    HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.Get());
    if (held && !released) ProcessDrag(system, data);
}

void PointerInputModule::ProcessPress(PointerEventData& data, bool pressed, bool released, bool cancelled) {
    GameObject* current = data.pointerCurrentRaycast.gameObject.Get();
    if (pressed) {
        data.eligibleForClick = true;
        data.delta = Vector2();
        data.dragging = false;
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;
        // Enter events go out ahead of the down event, so an object is entered before it is
        // pressed. The hover update that follows the press then finds the same target and does
        // nothing.
        HandlePointerExitAndEnter(data, current);
        GameObject* press =
            ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(current, data, &IPointerDownHandler::OnPointerDown);
        // With no down handler, the object that would take the click becomes the press, so that
        // the release can be matched against it.
        if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
        const float now = Time::UnscaledTime();
        // Presses on the same object at 1.0, 1.2 and 1.4 seconds count 1, 2 and 3, as each is
        // measured from the one before. Another object, no object or a longer gap starts again at
        // 1.
        data.clickCount =
            press && press == data.lastPress.Get() && now - data.clickTime < DoubleClickTime ? data.clickCount + 1 : 1;
        data.clickTime = now;
        data.pointerPress = press;
        data.rawPointerPress = current;
        // The drag handler is looked up apart from the press and may be another object, such as a
        // scrolling list around a button; ProcessDrag settles which of them keeps the pointer.
        data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(current);
        if (GameObject* drag = data.pointerDrag.Get())
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(
                drag, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
    if (released) {
        GameObject* press = data.pointerPress.Get();
        ExecuteEvents::Execute<IPointerUpHandler>(press, data, &IPointerUpHandler::OnPointerUp);
        GameObject* upHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
        // A click needs the release to resolve to the same handler as the press, no drag that took
        // the press away, and no cancelled touch. The up event above goes out in each of these
        // cases as long as there is a press.
        if (press && press == upHandler && data.eligibleForClick && !cancelled)
            ExecuteEvents::Execute<IPointerClickHandler>(press, data, &IPointerClickHandler::OnPointerClick);
        // The end goes only to a drag that really began, after the up and click events.
        if (GameObject* drag = data.pointerDrag.Get(); drag && data.dragging)
            ExecuteEvents::Execute<IEndDragHandler>(drag, data, &IEndDragHandler::OnEndDrag);
        // Null when a drag took the press away, so the next press counts as a first click.
        data.lastPress = press;
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
        data.dragging = false;
        data.pointerDrag = nullptr;
    }
}

void PointerInputModule::ProcessDrag(EventSystem& system, PointerEventData& data) {
    GameObject* drag = data.pointerDrag.Get();
    if (!drag) return;
    if (!data.dragging) {
        const float threshold = static_cast<float>(system.PixelDragThreshold());
        // Compares squares, which saves a root. With a threshold of 10, a move of (6, 7) gives 85
        // < 100 and waits, while (6, 8) gives 100 and begins the drag. The distance is from the
        // press position, so slow moves add up.
        if (data.useDragThreshold && (data.position - data.pressPosition).SqrMagnitude() < threshold * threshold)
            return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, data, &IBeginDragHandler::OnBeginDrag);
        data.dragging = true;
    }
    // Once another object drags, the pressed one gets its up event early and loses the click. When
    // both are the same object the press stays, and a release over it can still click.
    if (GameObject* press = data.pointerPress.Get(); press && press != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, data, &IPointerUpHandler::OnPointerUp);
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    // Read again, because the handlers called above may have destroyed the drag target.
    if (GameObject* target = data.pointerDrag.Get())
        ExecuteEvents::Execute<IDragHandler>(target, data, &IDragHandler::OnDrag);
}

// Sends exits and enters for the difference between the old and new target. Moving between two
// buttons in one panel exits the first and enters the second; the panel and its ancestors hear
// nothing, as the pointer never left them.
void PointerInputModule::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter) {
    if (!newEnter || !data.pointerEnter) {
        std::vector<Ref<GameObject>> hovered;
        // The list is moved out first, so that a handler that leads back here cannot change it
        // during the loop. This branch also serves a target that is gone while its ancestors are
        // still listed as hovered.
        hovered.swap(data.hovered);
        for (auto& ref : hovered)
            ExecuteEvents::Execute<IPointerExitHandler>(ref.Get(), data, &IPointerExitHandler::OnPointerExit);
        if (!newEnter) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (data.pointerEnter.Get() == newEnter) return;
    GameObject* old = data.pointerEnter.Get();
    GameObject* common = CommonRoot(old, newEnter);
    for (Transform* t = old ? old->GetTransform() : nullptr; t && t->GetGameObject() != common; t = t->Parent()) {
        GameObject* object = t->GetGameObject();
        ExecuteEvents::Execute<IPointerExitHandler>(object, data, &IPointerExitHandler::OnPointerExit);
        // Drops entries of destroyed objects along with the one just left.
        std::erase_if(data.hovered, [object](const Ref<GameObject>& r) { return !r || r.Get() == object; });
    }
    data.pointerEnter = newEnter;
    // Enters run from the hit object upwards and stop below the common ancestor; without one they
    // go on to the root.
    for (Transform* t = newEnter->GetTransform(); t && t->GetGameObject() != common; t = t->Parent()) {
        GameObject* object = t->GetGameObject();
        ExecuteEvents::Execute<IPointerEnterHandler>(object, data, &IPointerEnterHandler::OnPointerEnter);
        data.hovered.emplace_back(object);
    }
}

} // namespace Engine::UI

// Registers no fields of its own: the pointer records belong to the running session.
ENGINE_TYPE(Engine::UI::PointerInputModule, "Engine.UI.PointerInputModule") {
    type.Base<Engine::Behaviour>();
}
