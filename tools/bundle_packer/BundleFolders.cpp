/*
 * Maps folders to bundle names once, in the constructor, and answers the other calls from that
 * map. The walk first records the visible files and the folders directly below Bundles; the
 * sidecars are read after it and may replace those names. A file's bundle is then found by
 * climbing from its folder towards the root.
 */
#include "BundleFolders.h"

#include "engine/bundles/BundleNames.h"
#include "engine/data/Files.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <set>

namespace Tools {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view BundlesFolder = "Bundles";
constexpr std::string_view SidecarExtension = ".meta";

// Looks at each part of the path, so a file is hidden too when a folder above it starts with a
// dot.
bool IsHidden(const std::string& relative) {
    return relative.starts_with('.') || relative.find("/.") != std::string::npos;
}

} // namespace

BundleFolders::BundleFolders(std::string root) : m_Root(std::move(root)) {
    std::error_code code;
    for (fs::recursive_directory_iterator it(m_Root, fs::directory_options::skip_permission_denied, code), end;
         !code && it != end; it.increment(code)) {
        const std::string relative = fs::relative(it->path(), m_Root, code).generic_string();
        if (IsHidden(relative)) continue;
        if (it->is_regular_file(code)) m_Files.push_back(relative);
        if (!it->is_directory(code)) continue;
        const fs::path parent = fs::path(relative).parent_path();
        // Only direct children count: "Bundles/maps" gets the name "maps", while
        // "Bundles/maps/day" gets no entry and falls under its parent.
        if (parent == BundlesFolder) m_Folders[relative] = fs::path(relative).filename().string();
    }
    std::sort(m_Files.begin(), m_Files.end());
    for (const std::string& file : m_Files) {
        if (!IsFolderSidecar(file)) continue;
        const std::string folder = file.substr(0, file.size() - SidecarExtension.size());
        const std::string path = (fs::path(m_Root) / file).string();
        const nlohmann::json sidecar = nlohmann::json::parse(Engine::Files::Read(path).value_or(""), nullptr, false);
        const auto name = sidecar.is_object() ? sidecar.find("assetBundleName") : sidecar.end();
        if (name == sidecar.end() || !name->is_string() || !Engine::BundleNames::IsSafeName(name->get<std::string>())) {
            std::cerr << path << ": $.assetBundleName: expected the name of the folder's bundle\n";
            // The loop goes on, so every bad sidecar is reported in one run. The folder keeps a
            // name it got from Bundles; otherwise its files fall to the nearest named folder
            // above, if there is one.
            m_HasErrors = true;
            continue;
        }
        m_Folders[folder] = name->get<std::string>();
    }
}

// The disk decides: "Planes.meta" is a folder sidecar only if "Planes" is a directory, while
// "Kite.png.meta" beside a file is not.
bool BundleFolders::IsFolderSidecar(const std::string& relativePath) const {
    if (!relativePath.ends_with(SidecarExtension)) return false;
    std::error_code code;
    return fs::is_directory(fs::path(m_Root) / relativePath.substr(0, relativePath.size() - SidecarExtension.size()),
                            code);
}

std::string BundleFolders::BundleOf(const std::string& relativePath) const {
    // Needs a relative path, whose parents end in an empty one. "Aerivo/Scenes/Day/Noon.scene"
    // tries "Aerivo/Scenes/Day", "Aerivo/Scenes", then "Aerivo".
    for (fs::path folder = fs::path(relativePath).parent_path(); !folder.empty(); folder = folder.parent_path())
        if (auto it = m_Folders.find(folder.generic_string()); it != m_Folders.end()) return it->second;
    return {};
}

std::vector<std::string> BundleFolders::Names() const {
    // Several folders may share a bundle; the set merges their names and sorts them.
    std::set<std::string> names;
    for (const auto& [folder, name] : m_Folders)
        names.insert(name);
    return {names.begin(), names.end()};
}

std::vector<std::string> BundleFolders::FilesOf(const std::string& name) const {
    std::vector<std::string> files;
    // An empty name matches the files that are in no bundle.
    for (const std::string& file : m_Files)
        if (!IsFolderSidecar(file) && BundleOf(file) == name) files.push_back(file);
    return files;
}

} // namespace Tools
