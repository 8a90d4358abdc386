#pragma once

#include "src/core/assetbundles/AssetBundleAdaptorBase.h"

#include <functional>
#include <memory>
#include <string>

namespace PelkCore::AssetBundles {

// On-demand resources exist on iOS only: here the adaptor fails in its first step.
class OnDemandResourcesAdaptor : public AssetBundleAdaptorBase {
public:
    using AssetTagFunc = std::function<std::string(const std::string& assetBundleName)>;

    // ArgumentNullException "assetBundleName" when empty.
    static std::shared_ptr<OnDemandResourcesAdaptor> Create(const std::string& assetBundleName, bool downloadOnly,
                                                            AssetTagFunc getAssetTagFunc);

    bool CanSkipLowDiskSpaceCheck() const override { return true; }
    void Dispose() override;

private:
    static Engine::Routine WatchReachability(std::shared_ptr<OnDemandResourcesAdaptor> self);

    bool m_DownloadOnly = false;
};

} // namespace PelkCore::AssetBundles
