#pragma once

#include "src/core/assetbundles/IAssetBundleAdaptor.h"

#include "engine/core/Asset.h"
#include "engine/routine/Routine.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Engine {
class AssetBundle;
}

namespace PelkCore::AssetBundles {

// The one shared, reference-counted handle of a bundle name: it runs the bundle's adaptor, reports progress and
// error, holds the loaded bundle and unloads it when the last reference goes. A new reference carries one
// reference released a frame later; each FindReference adds another; the load holds one while it runs. Reaching 0
// disposes it at once (count -1) and takes it out of the registry.
class AssetBundleReference : public std::enable_shared_from_this<AssetBundleReference> {
public:
    using AdaptorFactory = std::function<std::shared_ptr<IAssetBundleAdaptor>(const std::string& assetBundleName)>;

    // Text of a reference that cannot load because the bundle loader is gone (the application is quitting).
    static constexpr const char* NoLoaderError =
        "Could not load asset bundle {0}: the asset bundle loader is not available (the application is quitting).";

    // By bundle name.
    static const std::map<std::string, std::shared_ptr<AssetBundleReference>>& References();
    // Replaces the bundle map as the source of adaptors (none by default); reset with each engine.
    static void SetCreateAdaptor(AdaptorFactory factory);

    // The registered reference with one more reference released a frame later; null (nothing started) when the
    // name is not registered. ArgumentNullException for an empty name.
    static std::shared_ptr<AssetBundleReference> FindReference(const std::string& assetBundleName);
    // The same, registering and starting a new reference when there is none.
    static std::shared_ptr<AssetBundleReference> FindOrCreateReference(const std::string& assetBundleName);
    // The hook's adaptor when set, else the bundle map's.
    static std::shared_ptr<IAssetBundleAdaptor> CreateCustomOrDefaultAdaptor(const std::string& assetBundleName);

    void Retain();
    void Release();
    // Release one frame from now.
    void Autorelease();

    const std::shared_ptr<IAssetBundleAdaptor>& Adaptor() const { return m_Adaptor; }
    const Engine::Asset<Engine::AssetBundle>& GetAssetBundle() const { return m_AssetBundle; }
    const std::string& AssetBundleName() const { return m_AssetBundleName; }
    const std::string& Error() const { return m_Error; }
    bool KeepWaiting() const { return m_KeepWaiting; }
    bool IsDone() const { return !m_KeepWaiting; }
    float Progress() const { return m_Progress; }
    int ReferenceCount() const { return m_ReferenceCount; }
    bool IsDisposed() const { return m_ReferenceCount < 0; }

    static void ResetStatics();

    explicit AssetBundleReference(std::string assetBundleName);

private:
    static std::shared_ptr<AssetBundleReference> Create(const std::string& assetBundleName);
    static Engine::Routine Load(std::shared_ptr<AssetBundleReference> self);
    static Engine::Routine ReleaseNextFrame(std::shared_ptr<AssetBundleReference> self);
    void Finish();
    void Dispose();

    std::shared_ptr<IAssetBundleAdaptor> m_Adaptor;
    Engine::Asset<Engine::AssetBundle> m_AssetBundle;
    std::string m_AssetBundleName;
    Engine::RoutineHandle m_LoadRoutine;
    std::string m_Error;
    bool m_KeepWaiting = false;
    float m_Progress = 0.0f;
    int m_ReferenceCount = 0;

    static std::map<std::string, std::shared_ptr<AssetBundleReference>> s_References;
    static AdaptorFactory s_CreateAdaptor;
};

} // namespace PelkCore::AssetBundles
