#pragma once

#include "engine/core/Asset.h"
#include "engine/data/SettingsAsset.h"
#include "engine/data/TypeDeclaration.h"

#include <string>

namespace PelkCore::AssetBundles {

// The build's settings of hosted bundles, the built-in resource "HostedAssetBundlePrefs_Generated": the default
// bundle host and the address of the host-lookup service.
class HostedAssetBundlePrefs_Generated : public Engine::SettingsAsset {
    ENGINE_TYPE_ACCESS(HostedAssetBundlePrefs_Generated);

public:
    static constexpr const char* ResourceName = "HostedAssetBundlePrefs_Generated";

    // Loaded on first use and kept; InvalidOperationException "Could not load HostedAssetBundlePrefs_Generated."
    // when the resource is missing.
    static Engine::Asset<HostedAssetBundlePrefs_Generated> Instance();
    // The resource, or new empty settings when it is missing (for tooling).
    static Engine::Asset<HostedAssetBundlePrefs_Generated> FindOrCreateInstance();

    const std::string& DefaultHost() const { return m_DefaultHost; }
    const std::string& HostProviderUrl() const { return m_HostProviderUrl; }
    void SetDefaultHost(std::string host) { m_DefaultHost = std::move(host); }
    void SetHostProviderUrl(std::string url) { m_HostProviderUrl = std::move(url); }

    static void ResetStatics();

private:
    std::string m_DefaultHost;
    std::string m_HostProviderUrl;

    static Engine::Asset<HostedAssetBundlePrefs_Generated> s_Instance;
};

} // namespace PelkCore::AssetBundles
