#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Engine {

// Free and total bytes of the file system holding a folder (the nearest existing parent when the folder does not
// exist yet). Tests set an override of the free bytes; every new engine starts without one.
class DiskSpace {
public:
    // The bytes an unprivileged program may still write; 0 when it cannot be told.
    static uint64_t AvailableBytes(const std::string& folder);
    static uint64_t TotalBytes(const std::string& folder);
    static void SetAvailableBytesOverride(std::optional<uint64_t> bytes);
};

} // namespace Engine
