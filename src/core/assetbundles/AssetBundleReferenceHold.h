#pragma once

#include "src/core/resources/AssetBundleHold.h"

#include <memory>
#include <string>

namespace PelkCore::AssetBundles {

class AssetBundleLoaderRequest;
class AssetBundleReference;

// A bundle as resource references get it: over a loader request (held until this goes) or, for a synchronous
// lookup, over a found reference (held for the frame by the lookup itself). Done when the reference is.
class AssetBundleReferenceHold : public Resources::AssetBundleHold,
                                 public std::enable_shared_from_this<AssetBundleReferenceHold> {
public:
    static std::shared_ptr<AssetBundleReferenceHold> Load(const std::string& assetBundleName);
    // Null when the name is not registered.
    static std::shared_ptr<AssetBundleReferenceHold> Find(const std::string& assetBundleName);

    ~AssetBundleReferenceHold() override;

    std::shared_ptr<Engine::Object> LoadAsset(const std::string& assetPath,
                                              const Resources::ResourceAssetType& type) override;
    std::shared_ptr<Resources::AssetBundleAssetRequest>
    LoadAssetAsync(const std::string& assetPath, const Resources::ResourceAssetType& type) override;

    const std::shared_ptr<AssetBundleReference>& Reference() const { return m_Reference; }

private:
    // Completes this once the reference is done (now, or in a later frame's load step).
    void FollowReference();
    std::string ReferenceError() const;

    std::shared_ptr<AssetBundleLoaderRequest> m_Request;
    std::shared_ptr<AssetBundleReference> m_Reference;
};

} // namespace PelkCore::AssetBundles
