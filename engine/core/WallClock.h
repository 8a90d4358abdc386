#pragma once

#include <chrono>
#include <optional>

namespace Engine {

// The current instant, settable so that tests and tools can pick the day, and the local zone, whose
// offset tests can fix. Thread-safe. DateTime::UtcNow and LocalNow read it as a calendar date.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    static TimePoint Now();
    static void Set(TimePoint now);
    // Moves a set date on by the duration (the headless host does so every frame); nothing while the system
    // clock answers.
    static void Advance(std::chrono::duration<double> elapsed);
    // The local zone's offset from universal time at the instant: the operating system's zone (TZ), unless a
    // fixed offset was set.
    static std::chrono::seconds LocalOffset(TimePoint instant);
    static void SetLocalOffset(std::chrono::minutes offset);
    // Back to the system clock and the system's zone.
    static void Reset();
};

} // namespace Engine
