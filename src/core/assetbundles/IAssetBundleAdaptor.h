#pragma once

#include "engine/core/Asset.h"

#include <string>

namespace Engine {
class AssetBundle;
}

namespace PelkCore::AssetBundles {

// One way of obtaining one bundle, polled once per frame by its owner, which disposes it. Progress is the work's
// 0..1 while it runs, 1 on success, -1 on failure.
class IAssetBundleAdaptor {
public:
    virtual ~IAssetBundleAdaptor() = default;

    // Null until it succeeded (and with downloadOnly).
    virtual Engine::Asset<Engine::AssetBundle> GetAssetBundle() const = 0;
    virtual std::string AssetBundleName() const = 0;
    // Empty while working and on success.
    virtual std::string Error() const = 0;
    virtual bool KeepWaiting() const = 0;
    bool IsDone() const { return !KeepWaiting(); }
    virtual float Progress() const = 0;
    // Whether the low-disk-space guard may let it pass (it downloads nothing).
    virtual bool CanSkipLowDiskSpaceCheck() const = 0;
    // Stops the work and clears the adaptor; the bundle is not unloaded (its owner does that).
    virtual void Dispose() = 0;
};

} // namespace PelkCore::AssetBundles
