#pragma once

#include "src/core/assetbundles/SharedBundleReference.h"

#include <memory>
#include <string>

namespace PelkApp::ContentDownloader {

// The downloader's shared, reference-counted handle of a bundle name, beside the app's own bundle handles: it
// runs an adaptor that normally only downloads, so holding it keeps the bundle in the download cache rather than
// loaded. Autorelease() only works while the bundle loader exists.
class DownloadAssetBundleReference
    : public PelkCore::AssetBundles::SharedBundleReference<DownloadAssetBundleReference> {
    struct Key {};

public:
    using Adaptor = std::shared_ptr<PelkCore::AssetBundles::IAssetBundleAdaptor>;

    // Installed by the downloader when it starts; none by default and with each new engine.
    static bool HasCreateAdaptor() { return static_cast<bool>(s_CreateAdaptor); }

    DownloadAssetBundleReference(Key, std::string assetBundleName);
    ~DownloadAssetBundleReference();
    DownloadAssetBundleReference(const DownloadAssetBundleReference&) = delete;
    DownloadAssetBundleReference& operator=(const DownloadAssetBundleReference&) = delete;

    using SharedBundleReference::Dispose;

    const Adaptor& GetAdaptor() const { return m_Adaptor; }

private:
    friend class PelkCore::AssetBundles::SharedBundleReference<DownloadAssetBundleReference>;

    static constexpr const char* StoppedError = "Could not download asset bundle {0}: the load was stopped.";
    static constexpr const char* DisposeLogName = "DownloadAssetBundleReference";
    // The app shell's console group.
    static const Engine::Object* LogContext();
    static constexpr bool AutoreleaseCreatesLoader = false;

    static std::shared_ptr<DownloadAssetBundleReference> Make(std::string assetBundleName) {
        return std::make_shared<DownloadAssetBundleReference>(Key{}, std::move(assetBundleName));
    }
};

} // namespace PelkApp::ContentDownloader
