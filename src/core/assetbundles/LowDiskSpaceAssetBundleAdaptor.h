#pragma once

#include "src/core/assetbundles/IAssetBundleAdaptor.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace PelkCore::AssetBundles {

// Wraps a remote adaptor: when the IsDiskSpaceLow hook says the disk is low (checked at every poll) and the
// wrapped adaptor may not skip the check (it has no cached copy), it cancels and reports LowDiskSpaceError.
// Otherwise it forwards.
class LowDiskSpaceAssetBundleAdaptor : public IAssetBundleAdaptor {
public:
    static constexpr const char* LowDiskSpaceError =
        "PelkCore.AssetBundles.LowDiskSpaceAssetBundleAdaptor.LowDiskSpaceError";
    // An optional test of the disk; none by default (and with each engine), so the wrapper only forwards until
    // someone sets one.
    static void SetIsDiskSpaceLow(std::function<bool()> hook);
    // The wrappers not yet disposed.
    static const std::vector<LowDiskSpaceAssetBundleAdaptor*>& LiveAdaptors();
    // The load-time notice.
    static void OnRuntimeSetCallback();

    // A null adaptor gives an inert wrapper (warning logged), done with an empty error.
    explicit LowDiskSpaceAssetBundleAdaptor(std::shared_ptr<IAssetBundleAdaptor> adaptor);
    ~LowDiskSpaceAssetBundleAdaptor() override;
    LowDiskSpaceAssetBundleAdaptor(const LowDiskSpaceAssetBundleAdaptor&) = delete;
    LowDiskSpaceAssetBundleAdaptor& operator=(const LowDiskSpaceAssetBundleAdaptor&) = delete;

    Engine::Asset<Engine::AssetBundle> GetAssetBundle() const override;
    std::string AssetBundleName() const override;
    std::string Error() const override;
    bool KeepWaiting() const override;
    float Progress() const override;
    bool CanSkipLowDiskSpaceCheck() const override;
    void Dispose() override;

    void Cancel() const;
    bool IsCancelled() const { return m_IsCancelled; }
    const std::shared_ptr<IAssetBundleAdaptor>& Adaptor() const { return m_Adaptor; }

    static void ResetStatics();

private:
    void Unlist();

    std::shared_ptr<IAssetBundleAdaptor> m_Adaptor;
    mutable bool m_IsCancelled = false;

    static std::function<bool()> s_IsDiskSpaceLow;
    static std::vector<LowDiskSpaceAssetBundleAdaptor*> s_LiveAdaptors;
};

} // namespace PelkCore::AssetBundles
