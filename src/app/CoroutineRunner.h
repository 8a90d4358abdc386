#pragma once

#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"

#include <functional>

namespace PelkApp {

// A persistent object that runs delayed actions, for callers that have no live behaviour of their own.
class CoroutineRunner : public Engine::Behaviour {
public:
    static constexpr const char* ObjectName = "CoroutineRunner";

    // Made on first use on an object kept across scene loads; made again after it was destroyed.
    static CoroutineRunner* Instance();

    // 0.1 s of game time later.
    static void Delay(std::function<void()> action);
    // Game time; a null action is skipped.
    static void DelayForSeconds(float seconds, std::function<void()> action);

private:
    static Engine::Routine DelayRoutine(float seconds, std::function<void()> action);
};

} // namespace PelkApp
