/*
 * Computes the local-time stamp by adding the zone offset and the days before 1970 to the UTC
 * clock.
 */
#include "src/mesh/AnimationVersion.h"

#include "engine/core/WallClock.h"

#include <chrono>
#include <ctime>

namespace PelkMesh::Internal {

int64_t AnimationVersion::NowMilliseconds() {
    using namespace std::chrono;
    constexpr int64_t DaysFromYearOneToUnixEpoch = 719162;
    const auto now = Engine::WallClock::Now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const int64_t utcMilliseconds = duration_cast<milliseconds>(now.time_since_epoch()).count();
    // tm_gmtoff is in seconds east of UTC, hence the 1000: a zone one hour ahead adds 3,600,000.
    return utcMilliseconds + static_cast<int64_t>(local.tm_gmtoff) * 1000 + DaysFromYearOneToUnixEpoch * 86400000LL;
}

} // namespace PelkMesh::Internal
