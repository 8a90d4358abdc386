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

namespace PelkApp::ContentDownloader {

// The downloader's shared, reference-counted handle of a bundle name, beside the app's own bundle handles: it
// runs an adaptor that normally only downloads, so holding it keeps the bundle in the download cache rather than
// loaded. A new handle carries one reference released a frame later; each FindReference adds another; the load
// holds one while it runs. Reaching 0 disposes it (count -1) and takes it out of the registry.
class DownloadAssetBundleReference : public std::enable_shared_from_this<DownloadAssetBundleReference> {
    struct Key {};

public:
    using Adaptor = std::shared_ptr<PelkCore::AssetBundles::IAssetBundleAdaptor>;
    using AdaptorFactory = std::function<Adaptor(const std::string& assetBundleName)>;

    // Of a handle made when the bundle loader is gone (the application is quitting); it is done at once.
    static constexpr const char* NoLoaderError =
        "Could not download asset bundle {0}: the asset bundle loader is not available (the application is quitting).";
    // Of a disposed handle, so that it never reads as a finished download.
    static constexpr const char* DisposedError = "Could not download asset bundle {0}: its handle was disposed.";

    // By bundle name.
    static const std::map<std::string, std::shared_ptr<DownloadAssetBundleReference>>& References();
    // Installed by the downloader when it starts; none by default and with each new engine.
    static void SetCreateAdaptor(AdaptorFactory factory);
    static bool HasCreateAdaptor() { return static_cast<bool>(s_CreateAdaptor); }

    // The registered handle, retained once more and released a frame later; null when none is registered.
    // ArgumentNullException for an empty name.
    static std::shared_ptr<DownloadAssetBundleReference> FindReference(const std::string& assetBundleName);
    // The same, registering and starting a new handle when there is none. Without a bundle loader the new handle is
    // handed out unregistered, done, with NoLoaderError.
    static std::shared_ptr<DownloadAssetBundleReference> FindOrCreateReference(const std::string& assetBundleName);
    // The installed factory's adaptor, else the bundle map's (loading, not only downloading).
    static Adaptor CreateCustomOrDefaultAdaptor(const std::string& assetBundleName);

    DownloadAssetBundleReference(Key, std::string assetBundleName);
    ~DownloadAssetBundleReference();
    DownloadAssetBundleReference(const DownloadAssetBundleReference&) = delete;
    DownloadAssetBundleReference& operator=(const DownloadAssetBundleReference&) = delete;

    void Retain();
    // At 0 (also when it already was 0) the handle is disposed; a disposed handle ignores releases.
    void Release();
    // Release one frame from now, while the bundle loader exists.
    void Autorelease();
    // Unregisters it, stops the load, unloads the bundle (keeping the objects taken from it) and drops the adaptor.
    void Dispose();

    const Adaptor& GetAdaptor() const { return m_Adaptor; }
    const Engine::Asset<Engine::AssetBundle>& GetAssetBundle() const { return m_AssetBundle; }
    const std::string& AssetBundleName() const { return m_AssetBundleName; }
    // Empty while loading and after success; otherwise why it has no bundle.
    const std::string& Error() const { return m_Error; }
    bool KeepWaiting() const { return m_KeepWaiting; }
    bool IsDone() const { return !m_KeepWaiting; }
    // 0..1 while loading, 1 when loaded, -1 after a failure.
    float Progress() const { return m_Progress; }
    int ReferenceCount() const { return m_ReferenceCount; }
    bool IsDisposed() const { return m_ReferenceCount < 0; }

    static void ResetStatics();

private:
    static std::shared_ptr<DownloadAssetBundleReference> Create(const std::string& assetBundleName);
    static Engine::Routine DownloadAssetBundleReferenceImpl(std::shared_ptr<DownloadAssetBundleReference> self);
    static Engine::Routine ReleaseNextFrame(std::shared_ptr<DownloadAssetBundleReference> self);
    void Fail(std::string error);

    Adaptor m_Adaptor;
    Engine::Asset<Engine::AssetBundle> m_AssetBundle;
    std::string m_AssetBundleName;
    Engine::RoutineHandle m_LoadRoutine;
    std::string m_Error;
    bool m_KeepWaiting = false;
    float m_Progress = 0.0f;
    int m_ReferenceCount = 0;

    static std::map<std::string, std::shared_ptr<DownloadAssetBundleReference>> s_References;
    static AdaptorFactory s_CreateAdaptor;
};

} // namespace PelkApp::ContentDownloader
