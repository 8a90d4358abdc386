/*
 * Maps a bundle name and hash to a path below one cache folder, and answers what is stored by
 * asking the file system each time, so no index has to be kept in step with the disk. Unsafe names
 * are refused before they become part of a path, and the lookups and removals of single versions
 * get their paths from PathOf. The folder and the two byte limits are process-wide statics that
 * the registered reset puts back to their defaults.
 */
#include "engine/bundles/BundleCache.h"

#include "engine/bundles/BundleNames.h"
#include "engine/core/Application.h"
#include "engine/core/StaticResets.h"
#include "engine/data/Files.h"
#include "engine/native/DiskSpace.h"

#include <algorithm>
#include <filesystem>

namespace Engine {

namespace {

constexpr uint64_t DefaultMinimumFreeBytes = 16ull * 1024 * 1024;
// The largest shipped bundle (the game's content, some 7 MiB) several times over.
constexpr uint64_t DefaultMaxDownloadBytes = 64ull * 1024 * 1024;
constexpr std::string_view Extension = ".bundle";

std::string g_Folder;
uint64_t g_MinimumFreeBytes = DefaultMinimumFreeBytes;
uint64_t g_MaxDownloadBytes = DefaultMaxDownloadBytes;

void ResetCacheSettings() {
    g_Folder.clear();
    g_MinimumFreeBytes = DefaultMinimumFreeBytes;
    g_MaxDownloadBytes = DefaultMaxDownloadBytes;
}
ENGINE_STATIC_RESET(ResetCacheSettings);

} // namespace

std::string BundleCache::Folder() {
    // The default is worked out on each call, so it follows a later change of the persistent data
    // path.
    return g_Folder.empty() ? Files::Combine(Application::PersistentDataPath(), "BundleCache") : g_Folder;
}

void BundleCache::SetFolder(std::string folder) {
    g_Folder = std::move(folder);
}

uint64_t BundleCache::MaxDownloadBytes() {
    return g_MaxDownloadBytes;
}

void BundleCache::SetMaxDownloadBytes(uint64_t bytes) {
    g_MaxDownloadBytes = bytes;
}

uint64_t BundleCache::MinimumFreeBytes() {
    return g_MinimumFreeBytes;
}

void BundleCache::SetMinimumFreeBytes(uint64_t bytes) {
    g_MinimumFreeBytes = bytes;
}

uint64_t BundleCache::AvailableBytes() {
    return DiskSpace::AvailableBytes(Folder());
}

std::string BundleCache::PathOf(std::string_view name, const Hash128& hash) {
    // The check comes before any joining, so a name such as "../x" gives an empty path instead of
    // one outside the folder.
    if (!BundleNames::IsSafeName(name) || hash.IsZero()) return {};
    return Files::Combine(Files::Combine(Folder(), name), hash.ToString() + std::string(Extension));
}

bool BundleCache::IsVersionCached(std::string_view name, const Hash128& hash) {
    const std::string path = PathOf(name, hash);
    std::error_code code;
    return !path.empty() && std::filesystem::is_regular_file(path, code);
}

std::vector<Hash128> BundleCache::GetCachedVersions(std::string_view name) {
    std::vector<Hash128> versions;
    if (!BundleNames::IsSafeName(name)) return versions;
    namespace fs = std::filesystem;
    std::error_code code;
    // A missing folder sets `code`, which ends the loop before its first pass and leaves the list
    // empty.
    for (fs::directory_iterator it(Files::Combine(Folder(), name), code), end; !code && it != end; it.increment(code)) {
        const fs::path& file = it->path();
        // An unfinished "<hash>.bundle.part" has the extension ".part" and is passed over here.
        if (file.extension() != Extension || !it->is_regular_file(code)) continue;
        if (std::optional<Hash128> hash = Hash128::Parse(file.stem().string()); hash && !hash->IsZero())
            versions.push_back(*hash);
    }
    // ToString has a fixed width with the highest digit first, so text order is also the numeric
    // order of the hashes.
    std::sort(versions.begin(), versions.end(),
              [](const Hash128& a, const Hash128& b) { return a.ToString() < b.ToString(); });
    return versions;
}

bool BundleCache::ClearOtherCachedVersions(std::string_view name, const Hash128& keep) {
    bool ok = true;
    for (const Hash128& version : GetCachedVersions(name)) {
        if (version == keep) continue;
        std::error_code code;
        // A failure clears `ok` but does not stop the loop. A file that has vanished since the
        // listing also counts as a failure, because remove then returns false.
        ok &= std::filesystem::remove(PathOf(name, version), code) && !code;
    }
    return ok;
}

bool BundleCache::ClearAll() {
    std::error_code code;
    std::filesystem::remove_all(Folder(), code);
    // Removing a folder that does not exist is not an error, so clearing a cache that was never
    // used succeeds.
    return !code;
}

} // namespace Engine
