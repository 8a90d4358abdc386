#pragma once

#include "src/touch/Touch.h"
#include "src/touch/TouchPhase.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace PelkTouch {

class ISingleTouchObserver;
class IMultiTouchObserver;
class MultiTouchHandler;
class SingleTouchHandler;

// The one place touches come from. Every frame, before any other component's Update, it turns the
// engine's touches and the primary mouse button into Touch records and dispatches them phase by phase
// (Cancelled, Ended, Stationary, Moved, Began): single-touch observers first, then multi-touch observers
// with what was not swallowed. Disabling it cancels every tracked touch at once.
class TouchDispatcher : public Engine::Behaviour {
public:
    enum class TouchDispatcherState : int32_t { Unknown = 0, Quit = 1 };

    TouchDispatcher();
    ~TouchDispatcher() override;

    // The singleton: the one held, else one found in the loaded scenes, else a new object
    // "TouchDispatcher" kept across scene loads. Null outside play; after quitting, whatever is held
    // (null once destroyed), and nothing is created.
    static TouchDispatcher* Instance();
    // The instance held now, without searching or creating; null once it has been destroyed.
    static TouchDispatcher* Existing();
    static TouchDispatcherState State() { return s_State; }
    static void SetState(TouchDispatcherState state) { s_State = state; }

    void Add(ISingleTouchObserver* observer, int priority, bool swallowsTouches);
    void Remove(ISingleTouchObserver* observer);
    void Add(IMultiTouchObserver* observer, int priority);
    void Remove(IMultiTouchObserver* observer);

    int TouchCount() const { return static_cast<int>(m_Touches.size()); }
    // Forgets every registration and record. Throws InvalidOperationException while a handler dispatches
    // (and then changes nothing).
    void Clear();
    // Single-touch observers, then multi-touch observers with the touches nobody swallowed.
    void Dispatch(TouchPhase phase, TouchSpan touches);

    // Null on an instance that is not the singleton.
    MultiTouchHandler* GetMultiTouchHandler() const { return m_MultiTouchHandler.get(); }
    SingleTouchHandler* GetSingleTouchHandler() const { return m_SingleTouchHandler.get(); }
    const std::array<std::vector<TouchPtr>, 5>& Phases() const { return m_Phases; }
    const std::vector<TouchPtr>& Touches() const { return m_Touches; }

    int ExecutionOrder() const override { return std::numeric_limits<int>::min(); }

    static void ResetStatics();

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnApplicationQuit() override;

private:
    void Build();
    void Refresh();
    void UpdateVelocity(Touch& touch) const;
    TouchPtr* FindRecord(int identifier);

    static inline Engine::Ref<TouchDispatcher> s_Instance;
    static inline TouchDispatcherState s_State = TouchDispatcherState::Unknown;

    std::unique_ptr<MultiTouchHandler> m_MultiTouchHandler;
    std::array<std::vector<TouchPtr>, 5> m_Phases;
    std::unique_ptr<SingleTouchHandler> m_SingleTouchHandler;
    std::vector<TouchPtr> m_Touches;
    float m_FrameDelta = 0.0f;
    uint64_t m_Disables = 0;
};

} // namespace PelkTouch
