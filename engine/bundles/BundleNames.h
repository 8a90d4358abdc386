#pragma once

#include <string_view>

namespace Engine {

// Checks on names and paths that come from a bundle map, a web answer or an archive, before they become file
// paths, so that none reaches outside the cache or bundle folder.
class BundleNames {
public:
    // A single file name: not empty, not "." or "..", no separator ('/' or '\\'), no NUL or other control
    // character, at most 200 bytes.
    static bool IsSafeName(std::string_view name);
    // A relative path of safe names joined by '/': no leading '/', no drive, no empty, "." or ".." part.
    static bool IsSafeRelativePath(std::string_view path);
};

} // namespace Engine
