#pragma once

#include "src/core/resources/AssetBundleAssetRequest.h"
#include "src/core/resources/ResourceAssetType.h"

#include "engine/data/AsyncOperation.h"

#include <memory>
#include <string>

namespace PelkCore::Resources {

// A bundle as the bundle side hands it out for a load: done when the bundle is ready (or failed, with an error
// text). The bundle stays held while this object lives; releasing it gives the hold back.
class AssetBundleHold : public Engine::AsyncOperation {
public:
    // The asset at the asset path ("Assets/Bundles/flying/Plane.template"), as `type` asks (an object template for
    // component types), or null. Only called once the hold is done without an error.
    virtual std::shared_ptr<Engine::Object> LoadAsset(const std::string& assetPath, const ResourceAssetType& type) = 0;
    virtual std::shared_ptr<AssetBundleAssetRequest> LoadAssetAsync(const std::string& assetPath,
                                                                    const ResourceAssetType& type) = 0;
};

} // namespace PelkCore::Resources
