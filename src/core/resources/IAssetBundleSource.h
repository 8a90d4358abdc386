#pragma once

#include "src/core/resources/AssetBundleHold.h"

#include <memory>
#include <string>

namespace PelkCore::Resources {

// The asset-bundle side of resource references, installed by the bundle loader with
// ResourceReferenceLoader::SetAssetBundleSource. Without one, bundle loads fail with an error text.
class IAssetBundleSource {
public:
    virtual ~IAssetBundleSource() = default;

    // Loads the bundle (or shares the one loaded) and holds it; the hold is done with an error when it fails.
    virtual std::shared_ptr<AssetBundleHold> LoadBundleAsync(const std::string& bundleName) = 0;
    // The bundle when it is registered already, held for a frame; null when it is not. Never loads.
    virtual std::shared_ptr<AssetBundleHold> FindLoadedBundle(const std::string& bundleName) = 0;
};

} // namespace PelkCore::Resources
