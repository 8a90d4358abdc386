/*
 * Turns the engine's touches and the left mouse button into Touch records that live across frames.
 * Update has Refresh age, drop and add records and sort them into one list per phase, then passes
 * those lists to Dispatch in a fixed order. Build creates the handlers; until it has run, adding
 * or removing observers, clearing, dispatching and updating do nothing. The held instance and the
 * quit state are static and shared by Instance, Awake and ResetStatics.
 */
#include "src/touch/TouchDispatcher.h"

#include "src/touch/MultiTouchHandler.h"
#include "src/touch/SingleTouchHandler.h"

#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"

ENGINE_TYPE(PelkTouch::TouchDispatcher::TouchDispatcherState, "PelkTouch.TouchDispatcher.TouchDispatcherState") {
    type.Value("Unknown", Self::Unknown).Value("Quit", Self::Quit);
}

ENGINE_TYPE(PelkTouch::TouchDispatcher, "PelkTouch.TouchDispatcher") {
    type.Base<Engine::Behaviour>();
}

namespace PelkTouch {

namespace {
ENGINE_STATIC_RESET(TouchDispatcher::ResetStatics);

constexpr int MouseIdentifier = -1;
// Finished touches go out before new ones, so an observer can let go of one finger before it is
// offered another in the same frame.
constexpr TouchPhase DispatchOrder[] = {TouchPhase::Cancelled, TouchPhase::Ended, TouchPhase::Stationary,
                                        TouchPhase::Moved, TouchPhase::Began};

const Engine::Touch* FindEngineTouch(const std::vector<Engine::Touch>& touches, int fingerId) {
    for (const Engine::Touch& touch : touches)
        if (touch.fingerId == fingerId) return &touch;
    return nullptr;
}
} // namespace

// Defaulted here because the header only forward-declares the two handlers, and unique_ptr needs
// the complete types to destroy them.
TouchDispatcher::TouchDispatcher() = default;
TouchDispatcher::~TouchDispatcher() = default;

// Both go back together: a leftover Quit would keep Instance from ever searching or creating
// again.
void TouchDispatcher::ResetStatics() {
    s_Instance = nullptr;
    s_State = TouchDispatcherState::Unknown;
}

TouchDispatcher* TouchDispatcher::Instance() {
    if (!Engine::Application::IsPlaying()) return nullptr;
    if (s_State == TouchDispatcherState::Quit) return s_Instance.Get();
    if (TouchDispatcher* held = s_Instance.Get()) return held;
    for (TouchDispatcher* found : Engine::Object::FindObjectsOfType<TouchDispatcher>()) {
        // An object about to be destroyed is passed over, as holding it would soon leave the
        // singleton empty.
        if (found->IsDestroyPending()) continue;
        s_Instance = found;
        // The component may not have had its Awake yet, and the caller needs the handlers at once.
        // Build does nothing the second time, so a later Awake is harmless.
        found->Build();
        return found;
    }
    Engine::GameObject* object = Engine::GameObject::Create("TouchDispatcher");
    TouchDispatcher* created = object->AddComponent<TouchDispatcher>();
    s_Instance = created;
    created->Build();
    Engine::Object::DontDestroyOnLoad(object);
    return created;
}

TouchDispatcher* TouchDispatcher::Existing() {
    return s_Instance.Get();
}

// A second instance destroys its whole game object and returns before Build, so its handlers stay
// null and its Update does nothing.
void TouchDispatcher::Awake() {
    TouchDispatcher* held = s_Instance.Get();
    if (held && held != this) {
        Engine::Object::Destroy(GetGameObject());
        return;
    }
    s_Instance = this;
    Build();
}

void TouchDispatcher::Build() {
    // The single-touch handler doubles as the mark that Build has run. It is created after the
    // multi-touch one, so code that finds it set may use both.
    if (m_SingleTouchHandler) return;
    m_MultiTouchHandler = std::make_unique<MultiTouchHandler>();
    for (auto& list : m_Phases)
        list.reserve(10);
    m_SingleTouchHandler = std::make_unique<SingleTouchHandler>();
    m_Touches.reserve(10);
}

void TouchDispatcher::Add(ISingleTouchObserver* observer, int priority, bool swallowsTouches) {
    if (m_SingleTouchHandler) m_SingleTouchHandler->Add(observer, priority, swallowsTouches);
}

void TouchDispatcher::Remove(ISingleTouchObserver* observer) {
    if (m_SingleTouchHandler) m_SingleTouchHandler->Remove(observer);
}

void TouchDispatcher::Add(IMultiTouchObserver* observer, int priority) {
    if (m_MultiTouchHandler) m_MultiTouchHandler->Add(observer, priority);
}

void TouchDispatcher::Remove(IMultiTouchObserver* observer) {
    if (m_MultiTouchHandler) m_MultiTouchHandler->Remove(observer);
}

void TouchDispatcher::Clear() {
    if (!m_SingleTouchHandler) return;
    // In this order, each handler refusing while it dispatches: during a single-touch dispatch the multi-touch
    // observers and the phase lists are already gone when the single-touch handler refuses. Both handlers
    // dispatch copies of the lists, so emptying them here frees nothing they are reading.
    m_MultiTouchHandler->Clear();
    for (auto& list : m_Phases)
        list.clear();
    m_SingleTouchHandler->Clear();
    m_Touches.clear();
}

void TouchDispatcher::Dispatch(TouchPhase phase, TouchSpan touches) {
    if (!m_SingleTouchHandler) return;
    const TouchSpan unswallowed = m_SingleTouchHandler->Dispatch(phase, touches);
    m_MultiTouchHandler->Dispatch(phase, unswallowed);
}

void TouchDispatcher::Update() {
    if (!m_SingleTouchHandler) return;
    // Set before Refresh, because UpdateVelocity divides by it.
    m_FrameDelta = Engine::Time::DeltaTime();
    Refresh();
    // A callback that disables the dispatcher has cancelled every touch: the later phases must not offer
    // those touches again.
    const uint64_t disables = m_Disables;
    for (TouchPhase phase : DispatchOrder) {
        Dispatch(phase, m_Phases[static_cast<size_t>(phase)]);
        // Comparing a counter also catches a callback that disables the dispatcher and enables it
        // again, which a check of the enabled state would miss.
        if (m_Disables != disables) break;
    }
}

// Ages the known records first, then adds new ones, so a record made in this frame keeps Began
// until the next. A finger that vanishes while Moved becomes Cancelled in this frame and is
// dropped in the next.
void TouchDispatcher::Refresh() {
    const std::vector<Engine::Touch>& engineTouches = Engine::Input::Touches();
    const bool mouseHeld = Engine::Input::GetMouseButton(0);
    const Engine::Vector2 mouse(Engine::Input::MousePosition());

    size_t kept = 0;
    for (size_t i = 0; i < m_Touches.size(); ++i) {
        Touch& record = *m_Touches[i];
        bool keep = true;
        // Only the mouse record is negative. A held button gives Moved even when the pointer
        // rests; once it is up, the record reports Ended, then goes at the next refresh if the
        // button is still up.
        if (record.Identifier() < 0) {
            if (mouseHeld)
                record.SetPhase(TouchPhase::Moved);
            else if (record.IsCancelledOrEnded())
                keep = false;
            else
                record.SetPhase(TouchPhase::Ended);
            if (keep) {
                record.SetPosition(mouse);
                UpdateVelocity(record);
            }
        } else if (const Engine::Touch* found = FindEngineTouch(engineTouches, record.Identifier())) {
            record.SetPhase(static_cast<TouchPhase>(found->phase));
            record.SetPosition(found->position);
            // Comes after SetPosition, since the velocity is worked out from the record's current
            // position.
            UpdateVelocity(record);
        } else if (record.IsCancelledOrEnded()) {
            keep = false;
        } else {
            // The engine stopped reporting the finger without an end, so observers still get a
            // closing phase, at the last known position.
            record.SetPhase(TouchPhase::Cancelled);
        }
        if (!keep) continue;
        // Closes gaps while keeping the order: if B of A, B, C is dropped, C moves from index 2 to
        // 1, kept ends at 2 and the erase trims the tail.
        if (kept != i) m_Touches[kept] = std::move(m_Touches[i]);
        ++kept;
    }
    m_Touches.erase(m_Touches.begin() + static_cast<std::ptrdiff_t>(kept), m_Touches.end());

    // A finger without a record starts at Began whatever phase the engine gives it. This is also
    // how fingers still down come back after OnDisable has emptied the records.
    for (const Engine::Touch& engineTouch : engineTouches) {
        if (FindRecord(engineTouch.fingerId)) continue;
        auto record = std::make_shared<Touch>();
        record->SetIdentifier(engineTouch.fingerId);
        record->SetPhase(TouchPhase::Began);
        record->SetPosition(engineTouch.position);
        record->SetVelocity(Engine::Vector2::Zero());
        m_Touches.push_back(std::move(record));
    }

    // The mouse starts a record only while the engine reports no touches, so a press that arrives
    // as both is tracked once.
    if (Engine::Input::GetMouseButtonDown(0) && engineTouches.empty() && !FindRecord(MouseIdentifier)) {
        auto record = std::make_shared<Touch>();
        record->SetIdentifier(MouseIdentifier);
        record->SetPhase(TouchPhase::Began);
        record->SetPosition(mouse);
        record->SetVelocity(Engine::Vector2::Zero());
        m_Touches.push_back(std::move(record));
    }

    // The lists share the records with m_Touches and are indexed by the phase's value, so their
    // number must match the enumerators of TouchPhase.
    for (auto& list : m_Phases)
        list.clear();
    for (const TouchPtr& record : m_Touches)
        m_Phases[static_cast<size_t>(record->Phase())].push_back(record);
}

// Movement divided by the frame's time: x going from 100 to 112 in 0.02 seconds gives 600 per
// second.
void TouchDispatcher::UpdateVelocity(Touch& touch) const {
    // With game time stopped there is no step to divide by: the last velocity stands.
    if (m_FrameDelta == 0.0f) return;
    const Engine::Vector2 position = touch.Position();
    const Engine::Vector2 previous = touch.PreviousPosition();
    touch.SetVelocity(
        Engine::Vector2((position.x - previous.x) / m_FrameDelta, (position.y - previous.y) / m_FrameDelta));
}

// The pointer leads into m_Touches and is good only until that vector changes.
TouchPtr* TouchDispatcher::FindRecord(int identifier) {
    for (TouchPtr& record : m_Touches)
        if (record->Identifier() == identifier) return &record;
    return nullptr;
}

void TouchDispatcher::OnDisable() {
    ++m_Disables;
    if (!m_SingleTouchHandler) return;
    // Works on a copy, because a callback may call back into the dispatcher while the span is
    // being read. The records are forgotten only after observers have seen them cancelled.
    std::vector<TouchPtr> cancelled = m_Touches;
    for (const TouchPtr& record : cancelled)
        record->SetPhase(TouchPhase::Cancelled);
    Dispatch(TouchPhase::Cancelled, cancelled);
    m_Touches.clear();
}

// Keeps code that asks for the dispatcher during shutdown from creating a new object.
void TouchDispatcher::OnApplicationQuit() {
    s_State = TouchDispatcherState::Quit;
}

} // namespace PelkTouch
