#pragma once

#include "src/core/assetbundles/AssetBundleAdaptorType.h"

#include <optional>
#include <string>

namespace PelkCore::AssetBundles {

class AssetBundleAdaptorTypeExtensions {
public:
    // Shipped in the app package.
    static bool IsLocal(AssetBundleAdaptorType type) { return type == AssetBundleAdaptorType::StreamingAssets; }
    // Obtained over the network (Play Asset Delivery is neither local nor remote here).
    static bool IsRemote(AssetBundleAdaptorType type) {
        return type == AssetBundleAdaptorType::OnDemandResources || type == AssetBundleAdaptorType::HostedAssetBundle;
    }
    // "StreamingAssets"; the number for a value outside the enum.
    static std::string Name(AssetBundleAdaptorType type);
    // The type of a map value 0..4; nullopt for any other number.
    static std::optional<AssetBundleAdaptorType> FromValue(long long value);
};

} // namespace PelkCore::AssetBundles
