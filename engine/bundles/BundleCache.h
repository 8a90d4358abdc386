#pragma once

#include "engine/bundles/Hash128.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Downloaded bundles, one file per (name, hash): <folder>/<name>/<hash>.bundle. The folder is
// <persistent data>/BundleCache unless set; names that are not safe file names and zero hashes are never cached
// (the queries answer false / nothing). Settings reset with every new engine.
class BundleCache {
public:
    static std::string Folder();
    static void SetFolder(std::string folder);
    // A download does not start when fewer bytes than this are free in the folder.
    static uint64_t MinimumFreeBytes();
    static void SetMinimumFreeBytes(uint64_t bytes);
    // A download whose answer grows past this many bytes is refused as it arrives (0: no limit).
    static uint64_t MaxDownloadBytes();
    static void SetMaxDownloadBytes(uint64_t bytes);
    // Free bytes of the cache folder's file system (DiskSpace, so tests can override it).
    static uint64_t AvailableBytes();
    static bool IsSpaceLow() { return AvailableBytes() < MinimumFreeBytes(); }

    // "" when the name or hash cannot be cached.
    static std::string PathOf(std::string_view name, const Hash128& hash);
    static bool IsVersionCached(std::string_view name, const Hash128& hash);
    // Sorted by their text.
    static std::vector<Hash128> GetCachedVersions(std::string_view name);
    // Removes every cached version of the name but `keep`; false when one could not be removed.
    static bool ClearOtherCachedVersions(std::string_view name, const Hash128& keep);
    static bool ClearAll();
};

} // namespace Engine
