#pragma once

#include "engine/routine/RoutineHandle.h"
#include "engine/routine/RoutineWait.h"

#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

namespace Engine {

class RoutineStartWait;
template <class T> class RequestWait;

// A request object (a load, a web request, a scene load...) that a routine can wait on through a
// std::shared_ptr: it resumes in the first routine phase after IsDone() turns true.
template <class T>
concept DoneFlagRequest = requires(const T& request) {
    { request.IsDone() } -> std::convertible_to<bool>;
};

// The return type of a resumable routine: `Routine Fly(float speed) { co_await NextFrame(); }`.
// Nothing runs until a behaviour starts it with StartRoutine, which runs the first step at once.
// Parameters by value; no capturing lambdas as routines (their captures die before the routine resumes);
// one co_await per statement, never inside a braced initializer or a conditional expression.
class Routine {
public:
    struct promise_type {
        RoutineState* m_State = nullptr;
        std::exception_ptr m_Exception;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { m_Exception = std::current_exception(); }

        template <class W>
        requires std::derived_from<std::remove_cvref_t<W>, RoutineWait> std::remove_cvref_t<W>
        await_transform(W&& wait) {
            return std::forward<W>(wait);
        }
        RoutineHandleWait await_transform(const RoutineHandle& handle) { return RoutineHandleWait(handle); }
        // `co_await Other()` starts Other on the same host and waits until it finishes.
        RoutineStartWait await_transform(Routine&& routine);
        template <DoneFlagRequest T> RequestWait<T> await_transform(std::shared_ptr<T> request) {
            return RequestWait<T>(std::move(request));
        }
    };

    Routine(Routine&& other) noexcept : m_Coroutine(std::exchange(other.m_Coroutine, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            m_Coroutine = std::exchange(other.m_Coroutine, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool IsValid() const { return static_cast<bool>(m_Coroutine); }
    // Hands the coroutine over to the scheduler.
    std::coroutine_handle<promise_type> Release() { return std::exchange(m_Coroutine, {}); }

private:
    explicit Routine(std::coroutine_handle<promise_type> coroutine) : m_Coroutine(coroutine) {}
    void Reset() {
        if (m_Coroutine) m_Coroutine.destroy();
        m_Coroutine = {};
    }
    std::coroutine_handle<promise_type> m_Coroutine;
};

// The wait behind `co_await Other()`: starts the routine on the waiting routine's host when it suspends.
class RoutineStartWait : public RoutineHandleWait {
public:
    explicit RoutineStartWait(Routine&& routine) : RoutineHandleWait(RoutineHandle()), m_Routine(std::move(routine)) {}
    RoutineStartWait(RoutineStartWait&&) = default;

private:
    friend class RoutineScheduler;
    Routine m_Routine;
};

inline RoutineStartWait Routine::promise_type::await_transform(Routine&& routine) {
    return RoutineStartWait(std::move(routine));
}

template <class T> class RequestWait : public RoutineWait {
public:
    explicit RequestWait(std::shared_ptr<T> request) : RoutineWait(WaitPhase::Frame), m_Request(std::move(request)) {}
    bool IsReady() const override { return !m_Request || m_Request->IsDone(); }

private:
    std::shared_ptr<T> m_Request;
};

} // namespace Engine
