#pragma once

#include "src/core/assetbundles/SharedBundleReference.h"

#include <memory>
#include <string>

namespace PelkCore::AssetBundles {

// The one shared, reference-counted handle of a bundle name: it runs the bundle's adaptor, reports progress and
// error, holds the loaded bundle and unloads it when the last reference goes. Autorelease() brings up the bundle
// loader when it is missing.
class AssetBundleReference : public SharedBundleReference<AssetBundleReference> {
public:
    explicit AssetBundleReference(std::string assetBundleName) : SharedBundleReference(std::move(assetBundleName)) {}

    const std::shared_ptr<IAssetBundleAdaptor>& Adaptor() const { return m_Adaptor; }

private:
    friend class SharedBundleReference<AssetBundleReference>;

    static constexpr const char* StoppedError = "Could not load asset bundle {0}: the load was stopped.";
    static constexpr const char* DisposeLogName = "AssetBundleReference";
    static const Engine::Object* LogContext() { return nullptr; }
    static constexpr bool AutoreleaseCreatesLoader = true;

    static std::shared_ptr<AssetBundleReference> Make(std::string assetBundleName) {
        return std::make_shared<AssetBundleReference>(std::move(assetBundleName));
    }
};

} // namespace PelkCore::AssetBundles
