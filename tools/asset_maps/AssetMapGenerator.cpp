/*
 * Walks the asset root once and sorts what it finds into three JSON arrays, which are then written
 * as settings files. Run points the asset database at the root, Scan fills the arrays and Write
 * stores each one under its own guid and type. Scan asks the database for a file's guid and
 * BundleFolders for its bundle. A bad bundle sidecar makes the result false but does not stop the
 * maps from being written.
 */
#include "AssetMapGenerator.h"

#include "tools/bundle_packer/BundleFolders.h"

#include "src/core/submodules/SubmoduleInfo.h"

#include "engine/data/AssetDatabase.h"
#include "engine/data/Files.h"
#include "engine/data/Type.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

namespace Tools {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

constexpr std::string_view ResourcesFolder = "Resources/";
constexpr std::string_view CustomResourcesFolder = "/_Resources_/";

// The maps are this tool's own output; listing them would make the result depend on an earlier
// run.
bool IsMapFile(const fs::path& relative) {
    const std::string parent = relative.parent_path().generic_string();
    const std::string stem = relative.stem().string();
    return parent == "Resources" && (stem == "SceneMap" || stem == "SubmoduleMap" || stem == "ResourceMap");
}

// "Resources/Planes/Kite.template" -> "Planes/Kite": the name the built-in resource folder loads it by. A content's
// own resources are named the same way below their nearest "_Resources_" folder ("Aerivo/_Resources_/Hangar/
// Plane.template" -> "Hangar/Plane"); they load through the content's resource bundle.
std::string ResourcePath(const fs::path& relative) {
    const std::string path = relative.generic_string();
    const std::string name = (relative.parent_path() / relative.stem()).generic_string();
    if (path.starts_with(ResourcesFolder)) return name.substr(ResourcesFolder.size());
    // The added slash lets a path that starts with "_Resources_/" match too, and the -1 below
    // takes it off again. For "Aerivo/_Resources_/Hangar/Plane" the match is at 7, and 7 + 13 - 1
    // = 19 is where "Hangar/Plane" starts. Searching from the right picks the innermost folder.
    const size_t custom = ("/" + name).rfind(CustomResourcesFolder);
    return custom == std::string::npos ? std::string() : name.substr(custom + CustomResourcesFolder.size() - 1);
}

// The marker type of a settings file whose type derives from the submodule marker base, else null.
const Engine::Type* MarkerType(const std::string& fullPath) {
    static const Engine::Type* base = Engine::Type::Of<PelkCore::Submodules::SubmoduleInfo>();
    // With exceptions off, a missing or malformed file gives a value that is not an object, so it
    // ends as null below.
    const nlohmann::json document = nlohmann::json::parse(Engine::Files::Read(fullPath).value_or(""), nullptr, false);
    if (!document.is_object() || !document.contains("type") || !document["type"].is_string()) return nullptr;
    const Engine::Type* type = Engine::Type::Find(document["type"].get<std::string>());
    // The base type itself does not count as a marker, only types derived from it.
    return type && base && type != base && type->Is(*base) ? type : nullptr;
}

} // namespace

bool AssetMapGenerator::Run() {
    Engine::AssetDatabase::SetRoot(m_Root);
    const bool scanned = Scan();
    bool written = Write("SceneMap", SceneMapGuid, "PelkCore.Scenes.SceneMap", "Values", m_Scenes);
    // The &= evaluates its right side even after a failure, so each map is attempted and one bad
    // write does not hold back the others.
    written &= Write("SubmoduleMap", SubmoduleMapGuid, "PelkCore.Submodules.SubmoduleMap", "Elements", m_Submodules);
    written &= Write("ResourceMap", ResourceMapGuid, "PelkCore.Resources.ResourceMap", "m_Values", m_Resources);
    return scanned && written;
}

// Entries are appended to the member arrays, which are not cleared, so one generator object is
// meant for one Run.
bool AssetMapGenerator::Scan() {
    const BundleFolders bundles(m_Root);
    std::vector<fs::path> files;
    std::error_code code;
    for (fs::recursive_directory_iterator it(m_Root, fs::directory_options::skip_permission_denied, code), end;
         !code && it != end; it.increment(code))
        if (it->is_regular_file(code) && it->path().extension() != ".meta")
            files.push_back(fs::relative(it->path(), m_Root, code));
    // Directory iteration has no fixed order; sorting keeps the output the same from run to run,
    // which the comparison in Write depends on.
    std::sort(files.begin(), files.end());

    for (const fs::path& relative : files) {
        if (IsMapFile(relative)) continue;
        const std::string path = relative.generic_string();
        const std::string assetPath = "Assets/" + path;
        const std::string guid = Engine::AssetDatabase::AssetPathToGuid(assetPath);
        // A file the database has no guid for cannot be looked up by one, so it appears in no map.
        if (guid.empty()) continue;
        const std::string bundle = bundles.BundleOf(path);
        if (relative.extension() == ".scene") {
            // Scenes go into the scene map alone; the continue keeps them out of the resources.
            m_Scenes.push_back(Json{{"AssetPath", assetPath}, {"Guid", guid}, {"AssetBundleName", bundle}});
            continue;
        }
        m_Resources.push_back(Json{{"AssetPath", assetPath},
                                   {"Guid", guid},
                                   {"AssetBundleName", bundle},
                                   {"ResourcePath", ResourcePath(relative)}});
        // A settings file is already listed as a resource here; a marker is listed as a submodule
        // as well.
        if (relative.extension() != ".settings") continue;
        if (const Engine::Type* marker = MarkerType((fs::path(m_Root) / relative).string())) {
            // "Aerivo/Core/Info.settings" gives the name "Info" and the path "Assets/Aerivo/Core";
            // a marker directly in the root gives just "Assets".
            const std::string folder = relative.parent_path().generic_string();
            m_Submodules.push_back(Json{{"SubmoduleName", relative.stem().string()},
                                        {"SubmodulePath", folder.empty() ? "Assets" : "Assets/" + folder},
                                        {"SubmoduleType", marker->FullName()}});
        }
    }
    return !bundles.HasErrors();
}

bool AssetMapGenerator::Write(const std::string& name, const char* guid, const char* type, const char* field,
                              const Json& values) {
    // The ordered JSON type keeps the keys in this order, so equal contents give equal text.
    Json document{{"guid", guid}, {"type", type}, {"fields", Json{{field, values}}}};
    const std::string text = document.dump(4) + "\n";
    const std::string path = (fs::path(m_Root) / "Resources" / (name + ".settings")).string();
    // Unchanged maps are left alone, so a build that changes nothing touches nothing.
    if (Engine::Files::Read(path) == text) return true;
    std::error_code code;
    // The folder may not exist yet; the error code overload keeps a failure from throwing.
    fs::create_directories(fs::path(path).parent_path(), code);
    std::string error;
    if (Engine::Files::WriteReplace(path, text, &error)) return true;
    std::cerr << "asset_maps: could not write " << path << ": " << error << "\n";
    return false;
}

} // namespace Tools
