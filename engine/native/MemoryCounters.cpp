/*
 * Maps the allocator's own statistics to the four counters, or returns the values put in by Set
 * until they are reset. Without glibc 2.33 or later the counters stay 0.
 */
#include "engine/native/MemoryCounters.h"

#include "engine/core/StaticResets.h"

#include <malloc.h>

#include <optional>

namespace Engine {

namespace {

std::optional<MemoryCounters::Values> g_Override;

void ResetOverride() {
    g_Override.reset();
}
ENGINE_STATIC_RESET(ResetOverride);

} // namespace

MemoryCounters::Values MemoryCounters::Get() {
    if (g_Override) return *g_Override;
    Values values;
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 info = mallinfo2();
    // With a 10 MiB arena, 6 in use and 4 free, plus 20 mapped separately: allocated 26, reserved
    // 30, unused 4, used heap 6.
    values.totalAllocated = static_cast<int64_t>(info.uordblks + info.hblkhd);
    values.totalReserved = static_cast<int64_t>(info.arena + info.hblkhd);
    values.totalUnusedReserved = static_cast<int64_t>(info.fordblks);
    values.usedHeapSize = static_cast<int64_t>(info.uordblks);
#endif
    return values;
}

void MemoryCounters::Set(const Values& values) {
    g_Override = values;
}

void MemoryCounters::Reset() {
    g_Override.reset();
}

} // namespace Engine
