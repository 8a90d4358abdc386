/*
 * Downloads one bundle over HTTP with a bearer token and turns the response into the adaptor's
 * result. Create checks its arguments and the build's environment, then starts Run on the loader.
 * Run sends the request, polls it once a frame and ends in Succeed or Fail. Run and DropWork share
 * m_WebRequest, and a null there tells Run that its work was dropped. SetProductionQuery has to be
 * called before Create, or Create returns a failed adaptor.
 */
#include "src/core/assetbundles/ServerAdaptor.h"

#include "src/core/assetbundles/HostedAssetBundleAdaptor.h"

#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/BundleNames.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"
#include "engine/net/WebRequest.h"
#include "engine/routine/NextFrame.h"

namespace PelkCore::AssetBundles {

namespace {

// A function-local static: the platform folder sets it during static initialisation.
ServerAdaptor::ProductionQuery& Production() {
    static ServerAdaptor::ProductionQuery query = nullptr;
    return query;
}

} // namespace

void ServerAdaptor::SetProductionQuery(ProductionQuery query) {
    Production() = query;
}

std::shared_ptr<ServerAdaptor> ServerAdaptor::Create(const std::string& assetBundleName, ServerAdaptorOptions options) {
    if (assetBundleName.empty()) throw Engine::ArgumentNullException("assetBundleName", "assetBundleName");
    if (options.Token.empty()) throw Engine::ArgumentNullException("options.Token", "options.Token");
    if (options.Url.empty()) throw Engine::ArgumentNullException("options.Url", "options.Url");
    auto adaptor = std::make_shared<ServerAdaptor>();
    // The null test comes first, so an unset query counts as production and is not called. The
    // caller still gets an adaptor, not null, and can read the reason from its Error().
    if (!Production() || Production()()) {
        adaptor->Begin(assetBundleName);
        adaptor->Fail(ProductionError);
        return adaptor;
    }
    adaptor->StartOnLoader(assetBundleName, Run(adaptor, std::move(options)));
    return adaptor;
}

std::string ServerAdaptor::GetAssetBundleUrl(const ServerAdaptorOptions& options, const std::string& assetBundleName) {
    // These characters would change what the URL means: with the name "a?b" the path would end at
    // "a" and "b.bundle" would become the query. The empty result makes CreateRequest return null.
    if (!Engine::BundleNames::IsSafeName(assetBundleName) || assetBundleName.find_first_of("?#% ") != std::string::npos)
        return {};
    return HostedAssetBundleAdaptor::CombineUrl({options.Url, assetBundleName + FileExtension});
}

std::shared_ptr<Engine::WebRequest> ServerAdaptor::CreateRequest(const ServerAdaptorOptions& options,
                                                                 const std::string& assetBundleName) {
    const std::string url = GetAssetBundleUrl(options, assetBundleName);
    if (url.empty()) return nullptr;
    std::shared_ptr<Engine::WebRequest> request = Engine::WebRequest::Get(url);
    request->SetRequestHeader("Authorization", "Bearer " + options.Token);
    return request;
}

void ServerAdaptor::DropWork() {
    // Setting the member to null after the abort is what ends Run's polling loop, which tests the
    // pointer before using it.
    if (m_WebRequest) m_WebRequest->Abort();
    m_WebRequest = nullptr;
}

// Both parameters are taken by value, so the coroutine frame keeps the adaptor and the options
// alive across its waits.
Engine::Routine ServerAdaptor::Run(std::shared_ptr<ServerAdaptor> self, ServerAdaptorOptions options) {
    StopGuard guard(self);
    self->m_WebRequest = CreateRequest(options, self->m_AssetBundleName);
    if (!self->m_WebRequest) {
        self->Fail(Engine::Format("'{0}' is not a bundle name", self->m_AssetBundleName));
        co_return;
    }
    self->m_WebRequest->Send();
    while (self->m_WebRequest && !self->m_WebRequest->IsDone()) {
        self->m_Progress = self->m_WebRequest->DownloadProgress();
        co_await Engine::NextFrame();
    }
    // The local keeps the response alive for the error text and the load below, while the member
    // is already clear when Fail or Succeed runs. A null means the work was dropped during a wait,
    // so no result is reported.
    std::shared_ptr<Engine::WebRequest> request = std::move(self->m_WebRequest);
    self->m_WebRequest = nullptr;
    if (!request) co_return;
    if (request->IsNetworkError() || request->IsHttpError()) {
        self->Fail(request->Error());
        co_return;
    }
    Engine::Asset<Engine::AssetBundle> bundle = Engine::AssetBundle::LoadFromMemory(request->Text(), request->Url());
    if (bundle)
        self->Succeed(std::move(bundle));
    else
        self->Fail(Engine::Format("Could not load asset bundle from {0}", request->Url()));
}

} // namespace PelkCore::AssetBundles
