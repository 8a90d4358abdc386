#pragma once

#include <string>

namespace PelkCore::AssetBundles {

struct StreamingAssetsAdaptorOptions {
    // The folder of the packaged bundle files.
    std::string StreamingAssetsPath;

    // The bundle's file in the folder; "" for a name that is not a safe file name (it would leave the folder).
    std::string GetAssetBundlePath(const std::string& assetBundleName) const;
};

} // namespace PelkCore::AssetBundles
