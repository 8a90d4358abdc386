#pragma once

#include "engine/core/Asset.h"

#include <memory>
#include <string>

namespace Engine {
class AssetBundle;
}

namespace PelkCore::AssetBundles {

class AssetBundleReference;

// A caller's hold on a shared bundle reference: done when the reference is. Dispose (or the destructor) gives the
// hold back once; when it was the last, the bundle is unloaded (its loaded assets stay).
class AssetBundleLoaderRequest {
public:
    // ArgumentNullException for an empty name.
    explicit AssetBundleLoaderRequest(const std::string& assetBundleName);
    ~AssetBundleLoaderRequest();
    AssetBundleLoaderRequest(const AssetBundleLoaderRequest&) = delete;
    AssetBundleLoaderRequest& operator=(const AssetBundleLoaderRequest&) = delete;

    Engine::Asset<Engine::AssetBundle> GetAssetBundle() const;
    std::string Error() const;
    float Progress() const;
    bool KeepWaiting() const;
    bool IsDone() const { return !KeepWaiting(); }
    const std::shared_ptr<AssetBundleReference>& Reference() const { return m_AssetBundleReference; }

    void Dispose();

private:
    std::shared_ptr<AssetBundleReference> m_AssetBundleReference;
};

} // namespace PelkCore::AssetBundles
