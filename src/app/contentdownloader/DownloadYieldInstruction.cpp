/*
 * Runs the download of one content as a coroutine started by the constructor. Download() retains a
 * shared handle for the resource bundle, waits for it, then does the same for the scene bundle,
 * pointing the progress report at whichever is running. A missing handle or one that ends with an
 * error goes to Fail(), which records the error kind, adaptor type and message. Both outcomes end
 * in Complete(), so a caller has to look at the error fields to tell them apart.
 */
#include "src/app/contentdownloader/DownloadYieldInstruction.h"

#include "src/app/DebugContext.h"
#include "src/app/contentdownloader/AbstractContentDownloader.h"
#include "src/app/contentdownloader/LoadAssetBundleProgressReportItem.h"
#include "src/core/assetbundles/AssetBundleAdaptorError.h"
#include "src/core/assetbundles/AssetBundleAdaptorTypeExtensions.h"
#include "src/core/assetbundles/AssetBundleMap.h"
#include "src/core/assetbundles/AssetBundleOptions.h"
#include "src/core/assetbundles/LowDiskSpaceAssetBundleAdaptor.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace PelkApp::ContentDownloader {

using PelkCore::AssetBundles::AssetBundleAdaptorTypeExtensions;
using PelkCore::AssetBundles::AssetBundleMap;

DownloadYieldInstruction::DownloadYieldInstruction(Engine::Behaviour* component, std::string resourceAssetBundleName,
                                                   std::string sceneAssetBundleName) {
    // The names are moved into by-value parameters, which live in the coroutine frame; references
    // would dangle once the constructor's arguments are gone.
    Run(component, Download(std::move(resourceAssetBundleName), std::move(sceneAssetBundleName)),
        "DownloadYieldInstruction");
}

// The order decides the result: a full disk is reported as RunOutOfDiskSpace even while offline,
// and the current network state outranks the text. An unfamiliar error thus gives LostInternet
// with no network, but UnknownError on a usable one.
ContentDownloadError DownloadYieldInstruction::GetContentDownloadErrorFromString(const std::string& error) {
    if (error == PelkCore::AssetBundles::LowDiskSpaceAssetBundleAdaptor::LowDiskSpaceError)
        return ContentDownloadError::RunOutOfDiskSpace;
    const ContentDownloadError lost = AbstractContentDownloader::ConnectionError(true);
    if (lost != ContentDownloadError::None) return lost;
    // The adaptors saw the connection go although it is usable again: no Wi-Fi rule was broken.
    if (error == PelkCore::AssetBundles::AssetBundleAdaptorError::NoInternet) return ContentDownloadError::LostInternet;
    return ContentDownloadError::UnknownError;
}

// Each non-null result carries one Retain() that the receiver must balance with a Release(). The
// error text is written only on failure, and exceptions are turned into it so that they do not
// escape into the coroutine.
DownloadYieldInstruction::Reference DownloadYieldInstruction::RetainReference(const std::string& assetBundleName,
                                                                              std::string& error) {
    try {
        if (Reference reference = DownloadAssetBundleReference::FindOrCreateReference(assetBundleName)) {
            reference->Retain();
            return reference;
        }
        error = Engine::Format("Could not create a reference to asset bundle: {0}", assetBundleName);
    } catch (const std::exception& exception) {
        // A content without a bundle name fails like a bundle that cannot be had.
        error = Engine::Format("Could not create a reference to asset bundle \"{0}\": {1}", assetBundleName,
                               exception.what());
    }
    return nullptr;
}

Engine::Routine DownloadYieldInstruction::Download(std::string resourceAssetBundleName,
                                                   std::string sceneAssetBundleName) {
    // Lives in the coroutine frame, so its destructor runs on every way out, including the early
    // co_return ones.
    RunGuard guard(this);
    // When bundles are not in use there is nothing to fetch: the instruction completes without
    // retaining a handle or recording an error.
    if (!PelkCore::AssetBundles::AssetBundleOptions::UseAssetBundlesInEditor()) {
        Complete();
        co_return;
    }
    m_ProgressReport->Reset();
    std::string error;

    Engine::Log::InfoFormat(DebugContext::PelkApp(),
                            "ContentDownloader-> Finding or creating reference to asset bundle: {0}",
                            resourceAssetBundleName);
    m_ResourceAssetBundle = RetainReference(resourceAssetBundleName, error);
    if (!m_ResourceAssetBundle) {
        Fail(resourceAssetBundleName, error);
        co_return;
    }
    // The resource bundle is step 0 of 2 and the scene bundle step 1. The count is set once and
    // holds for both.
    m_ProgressReport->SetIndex(0);
    m_ProgressReport->SetCount(2);
    m_ProgressReport->SetItem(std::make_shared<LoadAssetBundleProgressReportItem>(m_ResourceAssetBundle));
    // The local copy keeps the handle alive across the wait, so its error can still be read
    // afterwards even if the member was cleared meanwhile.
    Reference resource = m_ResourceAssetBundle;
    co_await resource;
    Engine::Log::InfoFormat(DebugContext::PelkApp(),
                            "ContentDownloader-> Completed finding or creating reference to asset bundle: {0}",
                            resourceAssetBundleName);
    // Waiting ends for failed loads too, so the error text has to be checked before going on to
    // the scene bundle.
    if (!resource->Error().empty()) {
        Fail(resourceAssetBundleName, resource->Error());
        co_return;
    }

    Engine::Log::InfoFormat(DebugContext::PelkApp(),
                            "ContentDownloader-> Finding or creating reference to asset bundle: {0}",
                            sceneAssetBundleName);
    // The resource handle stays retained in its member during this step, so a failure here
    // concerns only the scene bundle's name and error.
    m_SceneAssetBundle = RetainReference(sceneAssetBundleName, error);
    if (!m_SceneAssetBundle) {
        Fail(sceneAssetBundleName, error);
        co_return;
    }
    m_ProgressReport->SetIndex(1);
    m_ProgressReport->SetItem(std::make_shared<LoadAssetBundleProgressReportItem>(m_SceneAssetBundle));
    Reference scene = m_SceneAssetBundle;
    co_await scene;
    Engine::Log::InfoFormat(DebugContext::PelkApp(),
                            "ContentDownloader-> Completed finding or creating reference to asset bundle: {0}",
                            sceneAssetBundleName);
    if (!scene->Error().empty()) {
        Fail(sceneAssetBundleName, scene->Error());
        co_return;
    }
    Complete();
}

// Fills the error fields before Complete(), so code that runs on completion can read them. The
// kind depends on the network at this moment, not when the load began.
void DownloadYieldInstruction::Fail(const std::string& assetBundleName, const std::string& error) {
    Engine::Log::Error(error, DebugContext::PelkApp());
    m_DownloadError = GetContentDownloadErrorFromString(error);
    // An empty name is not looked up in the bundle map; its adaptor type is recorded as Unknown.
    m_DownloadErrorAdaptorType = AssetBundleAdaptorTypeExtensions::Name(
        assetBundleName.empty() ? PelkCore::AssetBundles::AssetBundleAdaptorType::Unknown
                                : AssetBundleMap::Instance().GetAdaptorType(assetBundleName));
    m_DownloadErrorMessage = error;
    Complete();
}

} // namespace PelkApp::ContentDownloader
