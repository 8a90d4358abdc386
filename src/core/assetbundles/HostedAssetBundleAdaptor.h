#pragma once

#include "src/core/assetbundles/AssetBundleAdaptorBase.h"
#include "src/core/assetbundles/AssetBundleMetadata.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Behaviour;
class BundleDownload;
} // namespace Engine

namespace PelkCore::AssetBundles {

class HostedAssetBundleHostProvider;

// A bundle downloaded from the current bundle host through the download cache (keyed by the map's hash, checked
// against its CRC). The host comes from the shared host lookup, else the configured default host.
class HostedAssetBundleAdaptor : public AssetBundleAdaptorBase {
public:
    // Starts the work (its first step runs now).
    static std::shared_ptr<HostedAssetBundleAdaptor> Create(const AssetBundleMetadata& metadata, bool downloadOnly);

    // The shared lookup: the cached one unless its data expired (then it is cancelled and a new one started on the
    // routine host). InvalidOperationException when the settings are missing.
    static std::shared_ptr<HostedAssetBundleHostProvider> GetHostProvider(Engine::Behaviour& routineHost);
    // Joins the non-empty parts with exactly one "/" between them; the first is taken as it is.
    static std::string CombineUrl(const std::vector<std::string>& parts);
    // The answered host when it is an https address without user information, or has the origin (scheme, host and
    // port) of the default host; else the default host.
    static std::string ChooseHost(const std::string& answeredHost, const std::string& defaultHost);

    bool CanSkipLowDiskSpaceCheck() const override { return m_IsCached; }
    bool IsCached() const { return m_IsCached; }

    static void ResetStatics();

private:
    static Engine::Routine Run(std::shared_ptr<HostedAssetBundleAdaptor> self, AssetBundleMetadata metadata);
    void DropWork() override;

    bool m_DownloadOnly = false;
    std::shared_ptr<Engine::BundleDownload> m_WebRequest;
    bool m_IsCached = true;

    static std::shared_ptr<HostedAssetBundleHostProvider> s_HostedAssetBundleHostProvider;
};

} // namespace PelkCore::AssetBundles
