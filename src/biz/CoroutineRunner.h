#pragma once

#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"

#include <functional>

namespace PelkBiz {

// The business layer's persistent routine host, under the overlay object: the overlay's content slides run
// here, since a content's own object is inactive while it is off. It also runs delayed actions.
class CoroutineRunner : public Engine::Behaviour {
public:
    static constexpr float DefaultDelaySeconds = 0.1f;

    // The runner, made on first use ("CoroutineRunner", kept across scene loads, under the overlay when there
    // is one); null outside play.
    static CoroutineRunner* Instance();

    // The action after 0.1 s of game time.
    static void Delay(std::function<void()> action) { DelayForSeconds(DefaultDelaySeconds, std::move(action)); }
    // The action (when not empty) after the seconds of game time.
    static void DelayForSeconds(float seconds, std::function<void()> action);

private:
    static Engine::Routine DelayRoutine(float seconds, std::function<void()> action);
};

} // namespace PelkBiz
