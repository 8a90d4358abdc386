#pragma once

#include <cstdint>

namespace PelkMesh::Internal {

// The time stamp of version strings: the current local date and time in whole milliseconds since midnight
// of 1 January of year 1.
class AnimationVersion {
public:
    static int64_t NowMilliseconds();
};

} // namespace PelkMesh::Internal
