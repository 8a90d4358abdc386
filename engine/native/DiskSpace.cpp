/*
 * Answers free and total space by asking the file system about a folder that need not exist yet.
 * Both queries go through SpaceOf and turn its failure into 0; a set override short-circuits the
 * free figure only, so the total still comes from the disk.
 */
#include "engine/native/DiskSpace.h"

#include "engine/core/StaticResets.h"

#include <filesystem>

namespace Engine {

namespace {

std::optional<uint64_t> g_Override;

void ResetOverride() {
    g_Override.reset();
}
ENGINE_STATIC_RESET(ResetOverride);

std::optional<std::filesystem::space_info> SpaceOf(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code code;
    fs::path path = fs::absolute(folder.empty() ? "." : folder, code);
    // For "/data/a/b" with only "/data" present, this climbs two steps. The root is its own
    // parent, which ends the loop.
    while (!path.empty() && !fs::exists(path, code) && path != path.parent_path())
        path = path.parent_path();
    const fs::space_info info = fs::space(path, code);
    if (code) return std::nullopt;
    return info;
}

} // namespace

uint64_t DiskSpace::AvailableBytes(const std::string& folder) {
    if (g_Override) return *g_Override;
    auto info = SpaceOf(folder);
    return info ? static_cast<uint64_t>(info->available) : 0;
}

uint64_t DiskSpace::TotalBytes(const std::string& folder) {
    auto info = SpaceOf(folder);
    return info ? static_cast<uint64_t>(info->capacity) : 0;
}

void DiskSpace::SetAvailableBytesOverride(std::optional<uint64_t> bytes) {
    g_Override = bytes;
}

} // namespace Engine
