/*
 * Turns a bundle name into a path in the packaged folder; an unsafe name gives an empty path,
 * which StreamingAssetsAdaptor::Run reports as a failure.
 */
#include "src/core/assetbundles/StreamingAssetsAdaptorOptions.h"

#include "engine/bundles/BundleNames.h"
#include "engine/data/Files.h"

namespace PelkCore::AssetBundles {

std::string StreamingAssetsAdaptorOptions::GetAssetBundlePath(const std::string& assetBundleName) const {
    if (!Engine::BundleNames::IsSafeName(assetBundleName)) return {};
    return Engine::Files::Combine(StreamingAssetsPath, assetBundleName);
}

} // namespace PelkCore::AssetBundles
