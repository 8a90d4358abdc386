#pragma once

namespace PelkCore::AssetBundles {

// How a bundle is obtained; the values are those of the bundle map's "adaptorType".
enum class AssetBundleAdaptorType {
    Unknown = 0,
    StreamingAssets = 1,
    OnDemandResources = 2,
    HostedAssetBundle = 3,
    PlayAssetDelivery = 4,
};

} // namespace PelkCore::AssetBundles
