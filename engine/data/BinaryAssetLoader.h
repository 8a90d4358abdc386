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
