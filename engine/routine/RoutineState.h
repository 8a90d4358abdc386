#pragma once

#include "engine/routine/RoutineStatus.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Behaviour;
class RoutineWait;

// The scheduler's record of one routine; shared by its handles, its host and the wait lists.
class RoutineState : public std::enable_shared_from_this<RoutineState> {
public:
    RoutineStatus Status() const { return m_Status; }
    const std::string& Name() const { return m_Name; }
    Behaviour* Host() const { return m_Host; }

private:
    friend class RoutineScheduler;
    friend class RoutineWait;
    friend class Routine;

    struct Waiter {
        std::shared_ptr<RoutineState> state;
        uint64_t serial;
    };

    std::coroutine_handle<> m_Coroutine;
    std::exception_ptr* m_Exception = nullptr; // lives in the coroutine's promise
    Behaviour* m_Host = nullptr;               // cleared when the routine ends or stops
    std::string m_Name;
    RoutineStatus m_Status = RoutineStatus::Running;
    RoutineWait* m_Wait = nullptr; // what it waits on now; lives in the coroutine frame
    uint64_t m_Serial = 0;         // counts suspensions, so stale wait-list entries are recognised
    bool m_Resuming = false;
    std::vector<Waiter> m_Waiters; // routines waiting for this one to finish
};

} // namespace Engine
