/*
 * Serves a folder's files by relative path: the first call lists the whole tree, sorts it and
 * keeps the list, and a read is answered only for a name on that list.
 */
#include "engine/data/FolderMount.h"

#include "engine/data/Files.h"

#include <algorithm>
#include <filesystem>

namespace Engine {

std::vector<std::string> FolderMount::Files() const {
    if (m_Files) return *m_Files;
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code code;
    for (fs::recursive_directory_iterator it(m_Folder, fs::directory_options::skip_permission_denied, code), end;
         !code && it != end; it.increment(code))
        if (it->is_regular_file(code)) files.push_back(fs::relative(it->path(), m_Folder, code).generic_string());
    // Read's binary search needs this order; an unsorted list would make it miss files that are
    // there.
    std::sort(files.begin(), files.end());
    m_Files = files;
    return files;
}

std::optional<std::string> FolderMount::Read(const std::string& relativePath) const {
    const std::vector<std::string> files = Files();
    if (!std::binary_search(files.begin(), files.end(), relativePath)) return std::nullopt;
    return Files::Read(Files::Combine(m_Folder, relativePath));
}

} // namespace Engine
