/*
 * Answers whether a bundle version is cached; the name-only and metadata forms both end in the
 * name-and-hash check.
 */
#include "src/core/assetbundles/AssetBundleCache.h"

#include "src/core/assetbundles/AssetBundleMap.h"

#include "engine/bundles/BundleCache.h"

#include <algorithm>

namespace PelkCore::AssetBundles {

bool AssetBundleCache::IsAssetBundleCached(const std::string& name, const Engine::Hash128& hash) {
    if (hash.IsZero()) return false;
    // Any cached version may match, whatever its place in the list.
    const std::vector<Engine::Hash128> versions = Engine::BundleCache::GetCachedVersions(name);
    return std::find(versions.begin(), versions.end(), hash) != versions.end();
}

bool AssetBundleCache::IsAssetBundleCached(const std::string& name) {
    // A name the map lacks gives the zero hash, hence false.
    return IsAssetBundleCached(name, AssetBundleMap::Instance().GetAssetBundleHash(name));
}

bool AssetBundleCache::IsAssetBundleCached(const AssetBundleMetadata& metadata) {
    return IsAssetBundleCached(metadata.Name(), metadata.Hash());
}

} // namespace PelkCore::AssetBundles
