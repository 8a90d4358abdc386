/*
 * Keeps a mutex-guarded list of handlers and a terminate function that runs a copy of it. The
 * first Add installs that function and remembers the one it displaced. From then on
 * std::terminate, on whichever thread, gathers the exception's details, calls the handlers in the
 * order they were added, chains to the remembered function and aborts. Clearing empties the list
 * but leaves the terminate function in place.
 */
#include "engine/core/UnhandledExceptionEvent.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/StackTrace.h"
#include "engine/core/StaticResets.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Engine {

namespace {

struct HandlerEntry {
    int id;
    UnhandledExceptionEvent::Handler handler;
};

struct HookState {
    std::mutex mutex;
    std::vector<HandlerEntry> handlers;
    int nextId = 1;
    bool installed = false;
    std::terminate_handler previous = nullptr;
    std::atomic<bool> terminating{false};
};

// Never destroyed: a thread may die while the process exits.
HookState& State() {
    static HookState* state = new HookState;
    return *state;
}

[[noreturn]] void OnTerminate() {
    HookState& state = State();
    // A second unhandled exception (another thread, or a handler) does not run the handlers again.
    if (state.terminating.exchange(true)) std::abort();

    UnhandledExceptionEventArgs args;
    args.exception = std::current_exception();
    // This is the stack inside the terminate call; whether the throwing frames are still on it
    // depends on whether the runtime unwound before terminating.
    args.stackTrace = StackTrace::Capture().ToString();
    if (args.exception) {
        args.typeName = Log::ExceptionTypeName(args.exception);
        args.message = Log::ExceptionMessage(args.exception);
    }
    std::vector<HandlerEntry> handlers;
    {
        // A thread that died holding the lock would leave it locked: then the handlers are skipped.
        std::unique_lock lock(state.mutex, std::try_to_lock);
        // Handlers run from a copy after the lock is released, so one that calls Add or Remove
        // does not deadlock.
        if (lock.owns_lock()) handlers = state.handlers;
    }
    for (const HandlerEntry& entry : handlers) {
        try {
            entry.handler(args);
        } catch (...) {
            std::fputs("[Log] an unhandled-exception handler threw\n", stderr);
            break;
        }
    }
    std::terminate_handler previous = state.previous;
    if (previous && previous != &OnTerminate) previous();
    // Reached when there is no earlier terminate function or when it returns, which a terminate
    // handler must not do.
    std::abort();
}

void ResetHandlers() {
    UnhandledExceptionEvent::Clear();
}
ENGINE_STATIC_RESET(ResetHandlers);

} // namespace

int UnhandledExceptionEvent::Add(Handler handler) {
    if (!handler) throw ArgumentNullException("UnhandledExceptionEvent::Add needs a callable handler.", "handler");
    HookState& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.installed) {
        // Done once only: a second call would return OnTerminate itself and lose the function to
        // chain to.
        state.previous = std::set_terminate(&OnTerminate);
        state.installed = true;
    }
    // Clear does not reset the counter, so an id kept from before it cannot remove a newer
    // handler.
    const int id = state.nextId++;
    state.handlers.push_back({id, std::move(handler)});
    return id;
}

void UnhandledExceptionEvent::Remove(int id) {
    HookState& state = State();
    std::vector<HandlerEntry> removed; // released outside the lock
    std::lock_guard lock(state.mutex);
    for (auto it = state.handlers.begin(); it != state.handlers.end(); ++it) {
        if (it->id == id) {
            removed.push_back(std::move(*it));
            state.handlers.erase(it);
            break;
        }
    }
}

void UnhandledExceptionEvent::Clear() {
    HookState& state = State();
    // Declared before the lock and so destroyed after it: destructors of captured objects may call
    // back into this class without deadlocking.
    std::vector<HandlerEntry> removed;
    std::lock_guard lock(state.mutex);
    removed.swap(state.handlers);
}

} // namespace Engine
