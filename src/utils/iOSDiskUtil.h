#pragma once

#include <cstdint>
#include <functional>

namespace PelkUtils {

// The other phone platform's disk utility: nothing to measure here, space is never low.
class iOSDiskUtil {
public:
    static inline std::function<int64_t()> LowDiskSpaceThresholdFunc; // never read

    static bool IsAvailableDiskSpaceLow() { return false; }
    static int64_t TotalBytes() { return INT64_MAX; }
    static int64_t AvailableBytes() { return INT64_MAX; }
};

} // namespace PelkUtils
