/*
 * Loads a bundle from a file in the packaged folder, spread over frames. Create checks its
 * arguments and stores the options before it starts Run, because Run reads them from the adaptor
 * in its first step. Run publishes the request's progress each frame and ends in Succeed or Fail.
 * DropWork can clear the shared request between two steps.
 */
#include "src/core/assetbundles/StreamingAssetsAdaptor.h"

#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/AssetBundleCreateRequest.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/routine/NextFrame.h"

namespace PelkCore::AssetBundles {

std::shared_ptr<StreamingAssetsAdaptor> StreamingAssetsAdaptor::Create(const std::string& assetBundleName,
                                                                       StreamingAssetsAdaptorOptions options,
                                                                       bool downloadOnly) {
    if (assetBundleName.empty()) throw Engine::ArgumentNullException("assetBundleName", "assetBundleName");
    if (options.StreamingAssetsPath.empty())
        throw Engine::ArgumentNullException("options.StreamingAssetsPath", "options.StreamingAssetsPath");
    auto adaptor = std::make_shared<StreamingAssetsAdaptor>();
    adaptor->m_Options = std::move(options);
    adaptor->m_DownloadOnly = downloadOnly;
    adaptor->StartOnLoader(assetBundleName, Run(adaptor));
    return adaptor;
}

Engine::Routine StreamingAssetsAdaptor::Run(std::shared_ptr<StreamingAssetsAdaptor> self) {
    StopGuard guard(self);
    // A download-only caller wants the file to be on the device, and a packaged file needs no
    // download. This counts as success with a null bundle, so done without an error does not imply
    // a bundle.
    if (self->m_DownloadOnly) {
        Engine::Log::InfoFormat("[StreamingAssetsAdaptor] Bundle loading skipped : {0}", self->m_AssetBundleName);
        self->Succeed(nullptr);
        co_return;
    }
    const std::string path = self->m_Options.GetAssetBundlePath(self->m_AssetBundleName);
    if (path.empty()) {
        self->Fail(Engine::Format("Could not load asset bundle from file: '{0}' is not a bundle name",
                                  self->m_AssetBundleName));
        co_return;
    }
    Engine::Log::InfoFormat("[StreamingAssetsAdaptor] Load asset bundle : {0}", self->m_AssetBundleName);
    self->m_AssetBundleCreateRequest = Engine::AssetBundle::LoadFromFileAsync(path);
    // The request is tested on each pass because DropWork may set it to null while the routine
    // waits for the next frame.
    while (self->m_AssetBundleCreateRequest && !self->m_AssetBundleCreateRequest->IsDone()) {
        self->m_Progress = self->m_AssetBundleCreateRequest->Progress();
        co_await Engine::NextFrame();
    }
    // The bundle is taken out before the request is let go. A dropped request gives null here and
    // so takes the failure branch.
    Engine::Asset<Engine::AssetBundle> bundle =
        self->m_AssetBundleCreateRequest ? self->m_AssetBundleCreateRequest->GetAssetBundle() : nullptr;
    self->m_AssetBundleCreateRequest = nullptr;
    if (bundle)
        self->Succeed(std::move(bundle));
    else
        self->Fail(Engine::Format("Could not load asset bundle from file: {0}", path));
}

} // namespace PelkCore::AssetBundles
