#pragma once

#include "src/core/assetbundles/SharedBundleReference.h"

#include <memory>
#include <string>

namespace PelkApp::ContentDownloader {

// The downloader's shared, reference-counted handle of a bundle name, beside the app's own bundle handles: it
// runs an adaptor that normally only downloads, so holding it keeps the bundle in the download cache rather than
// loaded. A Release() at 0 (also when it already was 0) disposes it, a disposed handle keeps an error, and
// Autorelease() only works while the bundle loader exists.
class DownloadAssetBundleReference
    : public PelkCore::AssetBundles::SharedBundleReference<DownloadAssetBundleReference> {
    struct Key {};

public:
    using Adaptor = std::shared_ptr<PelkCore::AssetBundles::IAssetBundleAdaptor>;

    // Of a handle made when the bundle loader is gone (the application is quitting); it is done at once.
    static constexpr const char* NoLoaderError =
        "Could not download asset bundle {0}: the asset bundle loader is not available (the application is quitting).";
    // Of a disposed handle, so that it never reads as a finished download.
    static constexpr const char* DisposedError = "Could not download asset bundle {0}: its handle was disposed.";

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
    // An adaptor done without error counts as downloaded, bundle or not.
    static constexpr const char* NoBundleError = nullptr;
    static constexpr const char* DisposeLogName = "DownloadAssetBundleReference";
    static constexpr bool ReleaseAtZeroDisposes = true;
    static constexpr bool AutoreleaseCreatesLoader = false;
    static constexpr bool NoLoaderHandleNamed = false;
    static constexpr bool DisposeForgetsName = true;

    static std::shared_ptr<DownloadAssetBundleReference> Make(std::string assetBundleName) {
        return std::make_shared<DownloadAssetBundleReference>(Key{}, std::move(assetBundleName));
    }
};

} // namespace PelkApp::ContentDownloader
