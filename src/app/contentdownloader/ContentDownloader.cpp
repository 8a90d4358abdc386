/*
 * Provides the app-wide downloader component and plugs the real refresh and download instructions
 * into the abstract downloader. Instance() makes the component on demand and remembers it in
 * s_Instance, which Existing() only reads. Start() installs the factory that download handles use
 * to get an adaptor for a bundle name, so it must have run, or InstallAdaptorFactory() been
 * called, before a handle needs one.
 */
#include "src/app/contentdownloader/ContentDownloader.h"

#include "src/app/contentdownloader/DownloadAssetBundleReference.h"
#include "src/app/contentdownloader/DownloadYieldInstruction.h"
#include "src/app/contentdownloader/RefreshYieldInstruction.h"
#include "src/core/assetbundles/AssetBundleMap.h"
#include "src/platform/PlatformUtil.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticResets.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkApp::ContentDownloader::ContentDownloader, "PelkApp.ContentDownloader.ContentDownloader") {
    type.Base<PelkApp::ContentDownloader::AbstractContentDownloader>();
}

namespace PelkApp::ContentDownloader {

// Filled only by Instance(): a component added to an object by other means is not found here, and
// Instance() would make a second one.
Engine::Ref<ContentDownloader> ContentDownloader::s_Instance;

ENGINE_STATIC_RESET(ContentDownloader::ResetStatics);

void ContentDownloader::ResetStatics() {
    // Only forgets the component without destroying its object; the next Instance() makes a new
    // one.
    s_Instance = nullptr;
}

ContentDownloader* ContentDownloader::Instance() {
    if (ContentDownloader* instance = s_Instance.Get()) return instance;
    Engine::GameObject* object = Engine::GameObject::Create(ObjectName);
    ContentDownloader* instance = object->AddComponent<ContentDownloader>();
    Engine::Object::DontDestroyOnLoad(object);
    // Set only after AddComponent returns, so code running inside that call must not use
    // Instance(): it would still find none and make another.
    s_Instance = instance;
    return instance;
}

ContentDownloader* ContentDownloader::Existing() {
    return s_Instance.Get();
}

void ContentDownloader::InstallAdaptorFactory() {
    // The lambda captures nothing and asks for the bundle map at each call, so it does not depend
    // on this component staying alive or on the map existing at install time.
    DownloadAssetBundleReference::SetCreateAdaptor([](const std::string& assetBundleName) {
        return PelkCore::AssetBundles::AssetBundleMap::Instance().CreateAdaptor(
            assetBundleName, true,
            [](const std::string& name) { return PelkPlatform::PlatformUtil::AppendVersion(name); });
    });
}

void ContentDownloader::Start() {
    // Comes before the base start, so whatever that begins already finds the factory in place.
    InstallAdaptorFactory();
    AbstractContentDownloader::Start();
}

AbstractContentDownloader::InstructionPtr
ContentDownloader::CreateRefreshYieldInstruction(const std::string& resourceAssetBundleName,
                                                 const std::string& sceneAssetBundleName) {
    return std::make_shared<RefreshYieldInstruction>(this, resourceAssetBundleName, sceneAssetBundleName);
}

AbstractContentDownloader::InstructionPtr
ContentDownloader::CreateDownloadYieldInstruction(const std::string& resourceAssetBundleName,
                                                  const std::string& sceneAssetBundleName) {
    return std::make_shared<DownloadYieldInstruction>(this, resourceAssetBundleName, sceneAssetBundleName);
}

} // namespace PelkApp::ContentDownloader
