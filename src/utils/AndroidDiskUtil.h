#pragma once

#include <cstdint>
#include <functional>

namespace PelkUtils {

// Free and total storage through the disk plug-in ("com.tovrel.pelkutils.DiskUtil"), and a low-space test.
class AndroidDiskUtil {
public:
    static constexpr int64_t Unknown = INT64_MAX;

    // An optional threshold in bytes by storage kind, used instead of 10 % of the total.
    static inline std::function<int64_t(bool externalStorage)> LowDiskSpaceThresholdFunc;

    // The plug-in's answer; when the call fails, the error is logged and the answer is Unknown (the largest
    // 64-bit value).
    static int64_t AvailableBytes(bool externalStorage);
    static int64_t TotalBytes(bool externalStorage);
    // 10 % of the total, without overflow (Unknown stays Unknown / 10).
    static int64_t LowDiskSpaceThreshold(bool externalStorage);
    // Available bytes at or below the threshold (LowDiskSpaceThresholdFunc when set, else 10 % of the total). A
    // failed query answers Unknown, so without the plug-in space never looks low.
    static bool IsAvailableDiskSpaceLow(bool externalStorage);
};

} // namespace PelkUtils
