/*
 * Records which thread runs the engine and passes work to it from others. Adopt must come first:
 * until then Post refuses actions and IsCurrent is false. Actions wait under the mutex until
 * RunPosted takes them all at once; Adopt and Release throw away what is waiting.
 */
#include "engine/core/MainThread.h"

#include "engine/core/Log.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace Engine {

namespace {

struct MainThreadState {
    std::mutex mutex;
    std::vector<std::function<void()>> posted;
    std::atomic<std::thread::id> thread{};
    std::atomic<bool> engine{false};
};

// Never destroyed: threads may post while the process exits.
MainThreadState& State() {
    static MainThreadState* state = new MainThreadState;
    return *state;
}

} // namespace

bool MainThread::IsCurrent() {
    const MainThreadState& state = State();
    // Release leaves the thread id in place, so the engine flag must be checked too.
    return state.engine.load() && state.thread.load() == std::this_thread::get_id();
}

bool MainThread::HasEngine() {
    return State().engine.load();
}

bool MainThread::Post(std::function<void()> action) {
    MainThreadState& state = State();
    if (!action || !state.engine.load()) return false;
    std::lock_guard lock(state.mutex);
    if (state.posted.size() >= Capacity) return false;
    state.posted.push_back(std::move(action));
    return true;
}

void MainThread::Adopt() {
    MainThreadState& state = State();
    // Declared outside the locked block so the actions are destroyed after unlocking; their
    // destructors may run code that posts.
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(state.mutex);
        dropped.swap(state.posted);
        state.thread.store(std::this_thread::get_id());
        state.engine.store(true);
    }
}

void MainThread::Release() {
    MainThreadState& state = State();
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(state.mutex);
        dropped.swap(state.posted);
        state.engine.store(false);
    }
}

void MainThread::RunPosted() {
    MainThreadState& state = State();
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(state.mutex);
        // Taking the whole queue lets actions post again without deadlock; what they post waits
        // for the next call.
        due.swap(state.posted);
    }
    for (auto& action : due) {
        try {
            action();
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
}

} // namespace Engine
