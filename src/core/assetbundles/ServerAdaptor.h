#pragma once

#include "src/core/assetbundles/AssetBundleAdaptorBase.h"
#include "src/core/assetbundles/ServerAdaptorOptions.h"

#include <memory>
#include <string>

namespace Engine {
class WebRequest;
}

namespace PelkCore::AssetBundles {

// Bundles from a development server, uncached and unchecked. The bundle map never makes one, and in a
// production build (this one) it fails at once, so a development address and token cannot reach players. Which
// environment the build is for is the platform folder's to say (it sits above this one): it answers through
// SetProductionQuery, and a build nobody answers for counts as production.
class ServerAdaptor : public AssetBundleAdaptorBase {
public:
    static constexpr const char* FileExtension = ".bundle";
    static constexpr const char* ProductionError =
        "[ServerAdaptor] The development bundle server is not available in production builds.";

    // ArgumentNullException "assetBundleName", "options.Token" or "options.Url" when empty.
    static std::shared_ptr<ServerAdaptor> Create(const std::string& assetBundleName, ServerAdaptorOptions options);

    // <Url>/<name>.bundle; "" for a name that is not a safe file name. The token is never part of it.
    static std::string GetAssetBundleUrl(const ServerAdaptorOptions& options, const std::string& assetBundleName);
    // The unsent request: the token goes in the "Authorization" header (which request logs redact). Null for a
    // name that is not a safe file name.
    static std::shared_ptr<Engine::WebRequest> CreateRequest(const ServerAdaptorOptions& options,
                                                             const std::string& assetBundleName);

    bool CanSkipLowDiskSpaceCheck() const override { return false; }

    using ProductionQuery = bool (*)();
    static void SetProductionQuery(ProductionQuery query);

private:
    static Engine::Routine Run(std::shared_ptr<ServerAdaptor> self, ServerAdaptorOptions options);
    void DropWork() override;

    std::shared_ptr<Engine::WebRequest> m_WebRequest;
};

} // namespace PelkCore::AssetBundles
