#pragma once

#include <functional>

namespace Engine {

// The thread that runs the engine's frames (the one that created the current Runtime), and a queue through which
// other threads hand it work: posted actions run at the start of the next frame, in the order they were posted.
// Post, IsCurrent and HasEngine may be called from any thread.
class MainThread {
public:
    // Posted actions waiting beyond this are refused, so a thread that posts while no frame runs cannot grow
    // the queue without bound.
    static constexpr size_t Capacity = 10000;

    static bool IsCurrent();
    // Whether an engine exists to run posted actions.
    static bool HasEngine();
    // False (and the action dropped) when there is no engine or the queue is full.
    static bool Post(std::function<void()> action);

    // --- used by the runtime ----------------------------------------------------------------------------------
    // The calling thread becomes the main thread; anything still queued is dropped.
    static void Adopt();
    // No engine any more: the queue is dropped and posts are refused until the next Adopt.
    static void Release();
    // Runs what was posted before this call; an action that throws is logged and the rest still run.
    static void RunPosted();
};

} // namespace Engine
