#pragma once

#include "engine/core/Component.h"
#include "engine/core/DelayedCallHandle.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

class Collider2D;
struct Collision2D;

// A component with an enabled flag, lifecycle callbacks and resumable routines.
//
// Awake runs once when the component first belongs to an active hierarchy (also when it is disabled);
// OnEnable after Awake and on every enable or activation; Start once, in the first Start pass after it
// is enabled; then the per-frame calls while it is enabled and its object is active in the hierarchy;
// OnDisable on every disable or deactivation and before destruction; OnDestroy last (if it woke).
// Exceptions thrown by callbacks are logged and the frame goes on.
class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other);
    ~Behaviour() override;

    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and woken.
    bool IsActiveAndEnabled() const { return m_EnabledState; }

    // Lower runs first within each phase; ties go by creation order. Read once, when the component starts.
    virtual int ExecutionOrder() const { return 0; }

    // Runs the routine's first step now and schedules the rest. On an inactive object nothing starts (a
    // warning is logged) and the handle reads stopped.
    RoutineHandle StartRoutine(Routine routine, std::string name = {});
    void StopRoutine(const RoutineHandle& handle);
    // Stops every routine of this behaviour started under the name.
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    size_t RunningRoutineCount() const { return m_Routines.size(); }

    // Delayed calls on scaled game time (see DelayedCallScheduler for where they run in the frame). Unlike
    // routines they go on while the component is disabled or its object inactive; they end when it is
    // destroyed. By method name: a method registered for the type (`.Method("Name", &Self::Name)`); an
    // unknown name is refused (logged). A callable may carry a name to cancel it by. A negative delay counts
    // as 0; a delay or rate that is not a number, and a repeat rate of 0 or less, is refused (logged) and
    // the handle is empty.
    DelayedCallHandle Invoke(std::string_view methodName, float delay);
    DelayedCallHandle Invoke(std::function<void()> call, float delay, std::string name = {});
    DelayedCallHandle InvokeRepeating(std::string_view methodName, float delay, float rate);
    DelayedCallHandle InvokeRepeating(std::function<void()> call, float delay, float rate, std::string name = {});
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    void CancelInvoke(const DelayedCallHandle& handle);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking(const DelayedCallHandle& handle) const;

    enum PerFrameCall : uint8_t { CallsFixedUpdate = 1, CallsUpdate = 2, CallsLateUpdate = 4, CallsOnGUI = 8 };
    // The per-frame calls T overrides. An override declared anywhere between Behaviour and T counts, whatever its
    // access; only a name that still means Behaviour's own member (inherited, or brought in by `using`) does not.
    template <class T> static constexpr uint8_t PerFrameCallsOf() {
        uint8_t calls = 0;
        if constexpr (requires { &T::FixedUpdate; }) {
            if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) calls |= CallsFixedUpdate;
        } else {
            calls |= CallsFixedUpdate; // not accessible from here: declared again below Behaviour
        }
        if constexpr (requires { &T::Update; }) {
            if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) calls |= CallsUpdate;
        } else {
            calls |= CallsUpdate;
        }
        if constexpr (requires { &T::LateUpdate; }) {
            if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) calls |= CallsLateUpdate;
        } else {
            calls |= CallsLateUpdate;
        }
        if constexpr (requires { &T::OnGUI; }) {
            if constexpr (!std::is_same_v<decltype(&T::OnGUI), void (Behaviour::*)()>) calls |= CallsOnGUI;
        } else {
            calls |= CallsOnGUI;
        }
        return calls;
    }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Called only for types that override them (found when the type is known, see PerFrameCallsOf): an override
    // may call these empty bodies or not.
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}
    // Rendering, to enabled behaviours: on the renderer's object when a camera starts or stops drawing it
    // (checked after each frame's render), and before each camera draws it; on a camera's object around
    // each render of that camera.
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnWillRenderObject() {}
    virtual void OnPreRender() {}
    virtual void OnPostRender() {}
    // The immediate-mode GUI (engine/gui): called once per GUI pass (layout, each pointer or key event,
    // repaint) while enabled on an active object and started, only for types that override it (like the
    // per-frame calls); GUIEvent::Current() tells which pass.
    virtual void OnGUI() {}

    // 2D contacts, delivered after each physics step to every woken behaviour (enabled or not) on the
    // collider's object and on its rigid body's object. Enter comes at the first step of a contact, Stay at
    // every later fixed step while it lasts, Exit at the step it ends (or when a collider is destroyed).
    // The pointers are valid during the call only.
    virtual void OnTriggerEnter2D(Collider2D* other) { (void)other; }
    virtual void OnTriggerStay2D(Collider2D* other) { (void)other; }
    virtual void OnTriggerExit2D(Collider2D* other) { (void)other; }
    virtual void OnCollisionEnter2D(const Collision2D& collision) { (void)collision; }
    virtual void OnCollisionStay2D(const Collision2D& collision) { (void)collision; }
    virtual void OnCollisionExit2D(const Collision2D& collision) { (void)collision; }
    // To enabled behaviours on a particle system's object whose stop action is Callback, once, when the
    // system has stopped (Stop, or the end of a non-looping duration) and its last particle has died.
    virtual void OnParticleSystemStopped() {}

private:
    // The engine's own bookkeeping, right before OnEnable and right after OnDisable (the registries of renderers
    // and raycast targets), which a subclass's OnEnable / OnDisable cannot forget to call.
    virtual void OnEngineEnable() {}
    virtual void OnEngineDisable() {}

    friend class Runtime;
    friend class RoutineScheduler;
    friend class Physics2DWorld;
    friend class RenderSubsystem;
    friend class GUISubsystem;
    friend class ParticleSystem;

    bool m_Enabled = true;
    bool m_EnabledState = false; // OnEnable ran and OnDisable has not
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_StartQueued = false;
    bool m_InFrameList = false;
    int m_Order = 0;
    std::vector<std::shared_ptr<RoutineState>> m_Routines;
};

template <class T> ComponentKind ComponentKindOf() {
    static_assert(std::is_base_of_v<Component, T>, "a component type");
    ComponentKind kind;
    kind.clone = &Component::CloneAs<T>;
    if constexpr (std::is_base_of_v<Behaviour, T>)
        kind.perFrameCalls = Behaviour::PerFrameCallsOf<T>();
    else
        kind.perFrameCalls = 0;
    return kind;
}

} // namespace Engine
