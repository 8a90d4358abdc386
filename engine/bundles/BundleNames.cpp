/*
 * Judges names and '/'-joined paths by their bytes alone, without asking the file system.
 */
#include "engine/bundles/BundleNames.h"

#include <algorithm>

namespace Engine {

bool BundleNames::IsSafeName(std::string_view name) {
    if (name.empty() || name.size() > 200 || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative without this cast and
        // be refused as control characters.
        const auto byte = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F;
    });
}

bool BundleNames::IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.size() > 1024) return false;
    // The `<=` gives a trailing '/' one last, empty part to be refused: for "a/" the second pass
    // starts at 2, which equals the size.
    for (size_t start = 0; start <= path.size();) {
        const size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, slash - start);
        if (!IsSafeName(part) || part.find(':') != std::string_view::npos) return false;
        start = slash + 1;
    }
    return true;
}

} // namespace Engine
