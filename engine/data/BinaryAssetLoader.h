#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class Object;

// What a loader of binary assets (meshes, textures, audio clips...) is given: the file's bytes and its
// ".meta" sidecar's text (JSON holding at least the guid; a loader may keep import settings in it too).
struct BinaryAssetSource {
    std::string assetPath; // "Assets/Meshes/Cloud.mesh"
    std::string fullPath;
    std::string guid;
    std::string bytes;
    std::string metaText;
    // Loads another asset by guid and local id (0: the file's own asset) for files that name other assets (a
    // material naming its texture). Null and `error` set when it cannot; set by the database for every load.
    std::function<std::shared_ptr<Object>(const std::string& guid, int64_t localId, std::string& error)> loadAsset;
};

// The loaded asset and the sub-assets that references name by the file's guid and a local id.
struct BinaryAssetResult {
    std::shared_ptr<Object> asset;
    std::vector<std::pair<int64_t, std::shared_ptr<Object>>> subAssets;
    // Set (and no asset) when the file could not be read; the database logs it with the asset path.
    std::string error;
};

using BinaryAssetLoader = std::function<BinaryAssetResult(const BinaryAssetSource&)>;

} // namespace Engine
