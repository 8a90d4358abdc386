/*
 * Registers the ways of obtaining a bundle for reflection, each under the same text as its
 * enumerator; the numbers stay with the enum.
 */
#include "src/core/assetbundles/AssetBundleAdaptorType.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkCore::AssetBundles::AssetBundleAdaptorType, "PelkCore.AssetBundles.AssetBundleAdaptorType") {
    type.Value("Unknown", Self::Unknown)
        .Value("StreamingAssets", Self::StreamingAssets)
        .Value("OnDemandResources", Self::OnDemandResources)
        .Value("HostedAssetBundle", Self::HostedAssetBundle)
        .Value("PlayAssetDelivery", Self::PlayAssetDelivery);
}
