/*
 * Settles a content's state from its two bundle names through a chain of checks in which the first
 * that applies ends the routine. Uncached hosted bundles come first, then on-demand bundles, which
 * need a query to the platform, then types that cannot be obtained; what passes them all is
 * Complete. Each path sets the state before it calls Complete.
 */
#include "src/app/contentdownloader/RefreshYieldInstruction.h"

#include "src/app/DebugContext.h"
#include "src/app/project/ResourceQueryYieldInstruction.h"
#include "src/core/assetbundles/AssetBundleAdaptorType.h"
#include "src/core/assetbundles/AssetBundleAdaptorTypeExtensions.h"
#include "src/core/assetbundles/AssetBundleCache.h"
#include "src/core/assetbundles/AssetBundleMap.h"
#include "src/core/assetbundles/AssetBundleOptions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <vector>

namespace PelkApp::ContentDownloader {

using PelkCore::AssetBundles::AssetBundleAdaptorType;
using PelkCore::AssetBundles::AssetBundleAdaptorTypeExtensions;
using PelkCore::AssetBundles::AssetBundleCache;
using PelkCore::AssetBundles::AssetBundleMap;

namespace {

// Unknown, without the map's warning, for a content that names no bundle.
AssetBundleAdaptorType AdaptorTypeOf(const std::string& name) {
    return name.empty() ? AssetBundleAdaptorType::Unknown : AssetBundleMap::Instance().GetAdaptorType(name);
}

// The cache is asked about hosted bundles only; for other types the first test already gives
// false.
bool IsUncachedHosted(AssetBundleAdaptorType type, const std::string& name) {
    return type == AssetBundleAdaptorType::HostedAssetBundle && !AssetBundleCache::IsAssetBundleCached(name);
}

} // namespace

RefreshYieldInstruction::RefreshYieldInstruction(Engine::Behaviour* component, std::string resourceAssetBundleName,
                                                 std::string sceneAssetBundleName) {
    // The names are moved into the routine's own parameters, so they stay alive across its wait
    // for the query.
    Run(component, RefreshDownload(std::move(resourceAssetBundleName), std::move(sceneAssetBundleName)),
        "RefreshYieldInstruction");
}

Engine::Routine RefreshYieldInstruction::RefreshDownload(std::string resourceAssetBundleName,
                                                         std::string sceneAssetBundleName) {
    RunGuard guard(this);
    const AssetBundleAdaptorType resourceType = AdaptorTypeOf(resourceAssetBundleName);
    const AssetBundleAdaptorType sceneType = AdaptorTypeOf(sceneAssetBundleName);
    const bool useBundles = PelkCore::AssetBundles::AssetBundleOptions::UseAssetBundlesInEditor();

    // One uncached hosted bundle is enough: with the resource bundle cached and the scene bundle
    // not, the content is Unknown. As this comes before the on-demand branch, such a pair never
    // starts a query.
    if (useBundles && (IsUncachedHosted(resourceType, resourceAssetBundleName) ||
                       IsUncachedHosted(sceneType, sceneAssetBundleName))) {
        m_DownloadState = ContentDownloadState::Unknown;
        Complete();
        co_return;
    }
    // This branch does not depend on useBundles. One on-demand bundle is enough to enter it, and
    // both names then go into the query, whatever the type of the other.
    if (resourceType == AssetBundleAdaptorType::OnDemandResources ||
        sceneType == AssetBundleAdaptorType::OnDemandResources) {
        auto query = std::make_shared<Project::ResourceQueryYieldInstruction>(
            Component(), std::vector<std::string>{resourceAssetBundleName, sceneAssetBundleName});
        Engine::Log::Info("ContentDownloader-> Querying For Content Resource Availability.", DebugContext::PelkApp());
        co_await query;
        // The answer is read before the query is disposed of.
        m_DownloadState = query->IsResourceAvailable() ? ContentDownloadState::Complete : ContentDownloadState::Unknown;
        query->Dispose();
        Complete();
        co_return;
    }
    // A bundle the map lacks (or names no way to obtain here) cannot be on the device.
    for (AssetBundleAdaptorType type : {resourceType, sceneType})
        if (useBundles && type != AssetBundleAdaptorType::StreamingAssets &&
            type != AssetBundleAdaptorType::HostedAssetBundle) {
            // An empty name has type Unknown and so ends up here too when bundles are in use. The
            // loop returns at the first type that fails, so at most one warning is logged, with
            // the resource bundle tested first.
            Engine::Log::WarningFormat(
                DebugContext::PelkApp(),
                "ContentDownloader-> A bundle of {0} / {1} cannot be obtained (adaptor type {2}).",
                resourceAssetBundleName, sceneAssetBundleName, AssetBundleAdaptorTypeExtensions::Name(type));
            m_DownloadState = ContentDownloadState::Unknown;
            Complete();
            co_return;
        }
    // Reached when both bundles are packaged or hosted and cached, or when bundles are not in use
    // and neither is on-demand.
    m_DownloadState = ContentDownloadState::Complete;
    Complete();
}

} // namespace PelkApp::ContentDownloader
