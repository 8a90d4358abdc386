#pragma once

#include "src/core/assetbundles/AssetBundleAdaptorBase.h"
#include "src/core/assetbundles/StreamingAssetsAdaptorOptions.h"

#include <memory>
#include <string>

namespace Engine {
class AssetBundleCreateRequest;
}

namespace PelkCore::AssetBundles {

// A bundle file shipped in the app package, read over a few frames.
class StreamingAssetsAdaptor : public AssetBundleAdaptorBase {
public:
    // Starts the load (its first step runs now). ArgumentNullException "assetBundleName" or
    // "options.StreamingAssetsPath" when empty. With downloadOnly it ends at once with progress 1 and no bundle.
    static std::shared_ptr<StreamingAssetsAdaptor> Create(const std::string& assetBundleName,
                                                          StreamingAssetsAdaptorOptions options, bool downloadOnly);

    bool CanSkipLowDiskSpaceCheck() const override { return true; }

private:
    static Engine::Routine Run(std::shared_ptr<StreamingAssetsAdaptor> self);
    void DropWork() override { m_AssetBundleCreateRequest = nullptr; }

    StreamingAssetsAdaptorOptions m_Options;
    std::shared_ptr<Engine::AssetBundleCreateRequest> m_AssetBundleCreateRequest;
    bool m_DownloadOnly = false;
};

} // namespace PelkCore::AssetBundles
