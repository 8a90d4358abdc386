#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Tools {

// Writes the scene, submodule and resource maps into <asset root>/Resources/ from the files under the root, so
// the guids and paths the app looks up are those of the content as it is. Run by the build.
class AssetMapGenerator {
public:
    // Guids of the three map files, fixed so references to them stay valid.
    static constexpr const char* SceneMapGuid = "7a3c51e0d4b24f0c9e1d5a6b8c2f0e01";
    static constexpr const char* SubmoduleMapGuid = "7a3c51e0d4b24f0c9e1d5a6b8c2f0e02";
    static constexpr const char* ResourceMapGuid = "7a3c51e0d4b24f0c9e1d5a6b8c2f0e03";

    explicit AssetMapGenerator(std::string root) : m_Root(std::move(root)) {}

    // Scans the root (needs a running engine for the guid index and the type registry) and writes the maps whose
    // contents changed; each file is listed with the bundle its folder gives (BundleFolders). False with a message
    // on stderr when a map could not be written or a folder's bundle sidecar is bad.
    bool Run();

private:
    // False when a folder's bundle sidecar is bad (reported on stderr); its files are then listed in no bundle.
    bool Scan();
    bool Write(const std::string& name, const char* guid, const char* type, const char* field,
               const nlohmann::ordered_json& values);

    std::string m_Root;
    nlohmann::ordered_json m_Scenes = nlohmann::ordered_json::array();
    nlohmann::ordered_json m_Submodules = nlohmann::ordered_json::array();
    nlohmann::ordered_json m_Resources = nlohmann::ordered_json::array();
};

} // namespace Tools
