#pragma once

#include "engine/bundles/Hash128.h"

#include <string>

namespace PelkCore::AssetBundles {

class AssetBundleMetadata;

// Whether a version of a bundle is in the engine's download cache.
class AssetBundleCache {
public:
    // False for the zero hash.
    static bool IsAssetBundleCached(const std::string& name, const Engine::Hash128& hash);
    // At the bundle map's hash of the name.
    static bool IsAssetBundleCached(const std::string& name);
    static bool IsAssetBundleCached(const AssetBundleMetadata& metadata);
};

} // namespace PelkCore::AssetBundles
