#pragma once

namespace PelkCore::AssetBundles {

// Error texts that callers recognise beside LowDiskSpaceAssetBundleAdaptor::LowDiskSpaceError.
class AssetBundleAdaptorError {
public:
    static constexpr const char* NoInternet = "PelkCore.AssetBundles.AssetBundleAdaptorError.NoInternet";
};

} // namespace PelkCore::AssetBundles
