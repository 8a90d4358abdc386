#include "src/core/assetbundles/AssetBundleAdaptorTypeExtensions.h"

#include "engine/data/Reflect.h"

namespace PelkCore::AssetBundles {

std::string AssetBundleAdaptorTypeExtensions::Name(AssetBundleAdaptorType type) {
    switch (type) {
        case AssetBundleAdaptorType::Unknown:
            return "Unknown";
        case AssetBundleAdaptorType::StreamingAssets:
            return "StreamingAssets";
        case AssetBundleAdaptorType::OnDemandResources:
            return "OnDemandResources";
        case AssetBundleAdaptorType::HostedAssetBundle:
            return "HostedAssetBundle";
        case AssetBundleAdaptorType::PlayAssetDelivery:
            return "PlayAssetDelivery";
    }
    return std::to_string(static_cast<int>(type));
}

std::optional<AssetBundleAdaptorType> AssetBundleAdaptorTypeExtensions::FromValue(long long value) {
    if (value < 0 || value > static_cast<long long>(AssetBundleAdaptorType::PlayAssetDelivery)) return std::nullopt;
    return static_cast<AssetBundleAdaptorType>(value);
}

} // namespace PelkCore::AssetBundles
