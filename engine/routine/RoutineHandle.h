#pragma once

#include "engine/routine/RoutineState.h"
#include "engine/routine/RoutineWait.h"

#include <memory>
#include <string>

namespace Engine {

// A started routine. Another routine can co_await it: it resumes right after that routine finishes (in
// the same frame), or at the next frame's routine phase when it had already finished.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : m_State(std::move(state)) {}

    bool IsValid() const { return m_State != nullptr; }
    // An empty handle reads as stopped.
    RoutineStatus Status() const { return m_State ? m_State->Status() : RoutineStatus::Stopped; }
    bool IsRunning() const { return Status() == RoutineStatus::Running; }
    // Ended or stopped: the done flag that request-style waits look at.
    bool IsDone() const { return !IsRunning(); }
    const std::string& Name() const;
    const std::shared_ptr<RoutineState>& State() const { return m_State; }

    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) { return a.m_State == b.m_State; }

private:
    std::shared_ptr<RoutineState> m_State;
};

// The wait behind `co_await handle`.
class RoutineHandleWait : public RoutineWait {
public:
    explicit RoutineHandleWait(RoutineHandle target) : RoutineWait(WaitPhase::Routine), m_Target(std::move(target)) {}
    const RoutineHandle& Target() const { return m_Target; }

private:
    friend class RoutineScheduler;
    RoutineHandle m_Target;
};

} // namespace Engine
