#include "src/core/assetbundles/OnDemandResourcesAdaptor.h"

#include "src/core/assetbundles/AssetBundleLoader.h"

#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/routine/NextFrame.h"

namespace PelkCore::AssetBundles {

std::shared_ptr<OnDemandResourcesAdaptor> OnDemandResourcesAdaptor::Create(const std::string& assetBundleName,
                                                                           bool downloadOnly, AssetTagFunc) {
    if (assetBundleName.empty()) throw Engine::ArgumentNullException("assetBundleName", "assetBundleName");
    auto adaptor = std::make_shared<OnDemandResourcesAdaptor>();
    adaptor->m_DownloadOnly = downloadOnly;
    adaptor->Begin(assetBundleName);
    adaptor->Fail(Engine::Format("OnDemandResources is not available on the current platform: {0}",
                                 Engine::ToString(Engine::Application::Platform())));
    // Without a loader (quitting) the platform's error stands.
    if (AssetBundleLoader* loader = AssetBundleLoader::Instance())
        adaptor->m_Routine = loader->StartRoutine(WatchReachability(adaptor));
    return adaptor;
}

Engine::Routine OnDemandResourcesAdaptor::WatchReachability(std::shared_ptr<OnDemandResourcesAdaptor>) {
    // Where the platform offers the resources, this waits for the network; here there is nothing to wait for.
    co_await Engine::NextFrame();
}

void OnDemandResourcesAdaptor::Dispose() {
    Engine::Log::Info("OnDemandResourcesAdaptor.Dispose()");
    AssetBundleAdaptorBase::Dispose();
}

} // namespace PelkCore::AssetBundles
