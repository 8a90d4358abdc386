#pragma once

#include <coroutine>
#include <cstdint>

namespace Engine {

class RoutineState;

// When a wait is looked at: in the routine phase after Update, after each fixed step, at the end of the
// frame, or when another routine finishes.
enum class WaitPhase { Frame, FixedStep, EndOfFrame, Routine };

// Base of everything a routine can co_await. A wait is never complete at once: even a wait that is
// already satisfied resumes at the earliest in the next frame's routine phase (or the next fixed step, or
// this frame's end), never inside the co_await.
class RoutineWait {
public:
    virtual ~RoutineWait() = default;

    bool await_ready() const noexcept { return false; }
    template <class Promise> void await_suspend(std::coroutine_handle<Promise> handle) {
        Suspend(*handle.promise().m_State);
    }
    void await_resume() const noexcept {}

    WaitPhase Phase() const { return m_Phase; }
    // Polled in the wait's phase; true resumes the routine.
    virtual bool IsReady() const { return true; }

protected:
    explicit RoutineWait(WaitPhase phase) : m_Phase(phase) {}
    RoutineWait(const RoutineWait&) = default;
    // Called when the routine suspends on this wait (e.g. to note the start time).
    virtual void OnSuspend(RoutineState&) {}

private:
    void Suspend(RoutineState& state);
    WaitPhase m_Phase;
};

} // namespace Engine
