#include "engine/core/WallClock.h"

#include <optional>

namespace Engine {

namespace {
std::optional<WallClock::TimePoint> g_Override;
}

WallClock::TimePoint WallClock::Now() {
    return g_Override ? *g_Override : std::chrono::system_clock::now();
}
void WallClock::Set(TimePoint now) {
    g_Override = now;
}
void WallClock::Advance(std::chrono::duration<double> elapsed) {
    if (g_Override) *g_Override += std::chrono::duration_cast<TimePoint::duration>(elapsed);
}
void WallClock::Reset() {
    g_Override.reset();
}

} // namespace Engine
