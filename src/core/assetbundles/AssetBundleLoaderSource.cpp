/*
 * Connects resource references to the shared bundle references: one call loads through a hold, the
 * other only looks up a registered bundle.
 */
#include "src/core/assetbundles/AssetBundleLoaderSource.h"

#include "src/core/assetbundles/AssetBundleReferenceHold.h"
#include "src/core/resources/ResourceReferenceLoader.h"

namespace PelkCore::AssetBundles {

namespace {

// Exists for the side effect of its initializer, which runs during static initialization; the flag
// itself is never read.
[[maybe_unused]] const bool s_Installed = Resources::ResourceReferenceLoader::SetDefaultAssetBundleSource(
    [] { return std::make_shared<AssetBundleLoaderSource>(); });

} // namespace

std::shared_ptr<Resources::AssetBundleHold> AssetBundleLoaderSource::LoadBundleAsync(const std::string& bundleName) {
    return AssetBundleReferenceHold::Load(bundleName);
}

std::shared_ptr<Resources::AssetBundleHold> AssetBundleLoaderSource::FindLoadedBundle(const std::string& bundleName) {
    return AssetBundleReferenceHold::Find(bundleName);
}

} // namespace PelkCore::AssetBundles
