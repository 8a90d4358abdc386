#pragma once

#include "src/core/resources/IAssetBundleSource.h"

namespace PelkCore::AssetBundles {

// The bundle side of resource references: bundles through the shared bundle references. Every new engine gets
// one (ResourceReferenceLoader's default source).
class AssetBundleLoaderSource : public Resources::IAssetBundleSource {
public:
    std::shared_ptr<Resources::AssetBundleHold> LoadBundleAsync(const std::string& bundleName) override;
    std::shared_ptr<Resources::AssetBundleHold> FindLoadedBundle(const std::string& bundleName) override;
};

} // namespace PelkCore::AssetBundles
