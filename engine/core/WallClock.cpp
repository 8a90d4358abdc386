/*
 * Answers the current time and zone offset from two optional overrides, falling back to the system
 * while they are empty. One mutex guards both; Set starts the override that Advance then moves.
 */
#include "engine/core/WallClock.h"

#include <atomic>
#include <ctime>
#include <mutex>

namespace Engine {

namespace {

std::mutex g_Mutex;
std::optional<WallClock::TimePoint> g_Override;
std::optional<std::chrono::minutes> g_LocalOffset;

} // namespace

WallClock::TimePoint WallClock::Now() {
    std::lock_guard lock(g_Mutex);
    return g_Override ? *g_Override : std::chrono::system_clock::now();
}

void WallClock::Set(TimePoint now) {
    std::lock_guard lock(g_Mutex);
    g_Override = now;
}

std::chrono::seconds WallClock::LocalOffset(TimePoint instant) {
    {
        std::lock_guard lock(g_Mutex);
        // Minutes widen to seconds here: an offset of 90 returns 5400.
        if (g_LocalOffset) return *g_LocalOffset;
    }
    // The zone is asked about the given instant, not about now, so daylight saving follows that
    // date.
    const std::time_t seconds = std::chrono::system_clock::to_time_t(instant);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return std::chrono::seconds(0);
    return std::chrono::seconds(local.tm_gmtoff);
}

void WallClock::SetLocalOffset(std::chrono::minutes offset) {
    std::lock_guard lock(g_Mutex);
    g_LocalOffset = offset;
}

void WallClock::Advance(std::chrono::duration<double> elapsed) {
    std::lock_guard lock(g_Mutex);
    // The cast drops any fraction smaller than the clock's tick.
    if (g_Override) *g_Override += std::chrono::duration_cast<TimePoint::duration>(elapsed);
}

void WallClock::Reset() {
    std::lock_guard lock(g_Mutex);
    g_Override.reset();
    g_LocalOffset.reset();
}

} // namespace Engine
