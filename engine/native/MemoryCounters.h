#pragma once

#include <cstdint>

namespace Engine {

// The engine's memory counters in bytes, from the C heap: allocated (in use), reserved (taken from the system),
// unused reserved (reserved but free) and the used heap (in use without the large blocks mapped on their own).
// 0 where the platform does not tell. Tests replace them with Set; every engine starts with the heap's again.
class MemoryCounters {
public:
    struct Values {
        int64_t totalAllocated = 0;
        int64_t totalReserved = 0;
        int64_t totalUnusedReserved = 0;
        int64_t usedHeapSize = 0;
    };

    static int64_t TotalAllocated() { return Get().totalAllocated; }
    static int64_t TotalReserved() { return Get().totalReserved; }
    static int64_t TotalUnusedReserved() { return Get().totalUnusedReserved; }
    static int64_t UsedHeapSize() { return Get().usedHeapSize; }

    // Read now (or the values Set put in place).
    static Values Get();
    static void Set(const Values& values);
    static void Reset();
};

} // namespace Engine
