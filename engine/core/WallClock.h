#pragma once

#include <chrono>

namespace Engine {

// The calendar date and time, settable so that tests and tools can pick the day.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    static TimePoint Now();
    static void Set(TimePoint now);
    // Moves a set date on by the duration (the headless host does so every frame); nothing while the system
    // clock answers.
    static void Advance(std::chrono::duration<double> elapsed);
    // Back to the system clock.
    static void Reset();
};

} // namespace Engine
