/*
 * Obtains a bundle from a web host in a routine on the loader. Run checks the entry, waits for a
 * host lookup that the adaptors share, lets ChooseHost settle between the answered host and the
 * configured default, joins the address and starts the download. It then polls once a frame and,
 * on success, clears other cached versions before it calls Succeed. DropWork can take the web
 * request away between frames, which makes Run leave without reporting a result.
 */
#include "src/core/assetbundles/HostedAssetBundleAdaptor.h"

#include "src/core/assetbundles/AssetBundleCache.h"
#include "src/core/assetbundles/AssetBundleLoader.h"
#include "src/core/assetbundles/HostedAssetBundleHostProvider.h"
#include "src/core/assetbundles/HostedAssetBundlePrefs_Generated.h"

#include "engine/bundles/BundleCache.h"
#include "engine/bundles/BundleDownload.h"
#include "engine/bundles/BundleNames.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/net/Url.h"
#include "engine/routine/NextFrame.h"

#include <cctype>

namespace PelkCore::AssetBundles {

std::shared_ptr<HostedAssetBundleHostProvider> HostedAssetBundleAdaptor::s_HostedAssetBundleHostProvider;

ENGINE_STATIC_RESET(HostedAssetBundleAdaptor::ResetStatics);

namespace {

struct Origin {
    std::string scheme;
    std::string host;
    int port = 0;
    bool userInfo = false;
};

// Scheme, host and port of an absolute http(s) address, as the transfer library reads them; nullopt for anything
// else.
std::optional<Origin> OriginOf(const std::string& url) {
    const std::optional<Engine::Url> address = Engine::Url::Parse(url);
    if (!address || (!address->IsHttps() && !address->IsHttp()) || address->Host().empty()) return std::nullopt;
    return Origin{address->Scheme(), address->Host(), address->Port(), address->HasUserInfo()};
}

bool HasControlOrSpace(const std::string& text) {
    // unsigned char matters: where char is signed, bytes from 0x80 up would be negative and count
    // as control characters.
    for (unsigned char c : text)
        if (c <= ' ' || c == 0x7f || c == '\\') return true;
    return false;
}

// The host folder of a map entry, as a path of safe names (slashes at either end allowed), so that it cannot climb
// out of the host's bundle folder.
bool IsSafeHostPath(const std::string& path) {
    size_t first = path.find_first_not_of('/');
    // Empty or only slashes means no folder, so there is nothing to check.
    if (first == std::string::npos) return true;
    size_t last = path.find_last_not_of('/');
    // The slashes at the ends are trimmed for this check, so "/a/b/" is tested as "a/b". The
    // characters ?, # and % are refused because they would start a query, a fragment or an escape
    // in the address.
    return Engine::BundleNames::IsSafeRelativePath(std::string_view(path).substr(first, last - first + 1)) &&
           path.find_first_of("?#%") == std::string::npos;
}

} // namespace

void HostedAssetBundleAdaptor::ResetStatics() {
    s_HostedAssetBundleHostProvider = nullptr;
}

// Skips empty parts and joins the others with one slash at each seam: "host/", "/a/" and "b" give
// "host/a/b". A slash at the end of the last part stays.
std::string HostedAssetBundleAdaptor::CombineUrl(const std::vector<std::string>& parts) {
    std::string result;
    bool first = true;
    for (const std::string& part : parts) {
        if (part.empty()) continue;
        if (first) {
            result = part;
            first = false;
            continue;
        }
        while (!result.empty() && result.back() == '/')
            result.pop_back();
        const size_t start = part.find_first_not_of('/');
        result += "/" + (start == std::string::npos ? std::string() : part.substr(start));
    }
    return result;
}

// Keeps the answered host only when it is https or when its scheme, host and port all equal the
// default's; in both cases it must have no user information, spaces, control characters or
// backslashes. With a default of http on port 8080, an http answer for the same host and port is
// taken, but port 9090 gives the default.
std::string HostedAssetBundleAdaptor::ChooseHost(const std::string& answeredHost, const std::string& defaultHost) {
    if (answeredHost.empty()) return defaultHost;
    const std::optional<Origin> answered = OriginOf(answeredHost);
    const std::optional<Origin> configured = OriginOf(defaultHost);
    const bool sameAsDefault = answered && configured && answered->scheme == configured->scheme &&
                               answered->host == configured->host && answered->port == configured->port;
    if (answered && !HasControlOrSpace(answeredHost) && !answered->userInfo &&
        (answered->scheme == "https" || sameAsDefault))
        return answeredHost;
    // Logs only the scheme, host and port, so user information or a query in the answer stays out
    // of the log.
    Engine::Log::WarningFormat(
        "[HostedAssetBundleAdaptor] The answered host is not an https address of its own (or has user information); "
        "using the default host: {0}",
        answered ? answered->scheme + "://" + answered->host + ":" + std::to_string(answered->port)
                 : std::string("(not an address)"));
    return defaultHost;
}

std::shared_ptr<HostedAssetBundleHostProvider>
HostedAssetBundleAdaptor::GetHostProvider(Engine::Behaviour& routineHost) {
    // Expired data means a new lookup. Routines already waiting hold the old provider by their own
    // pointer, so dropping it here does not destroy it under them.
    if (s_HostedAssetBundleHostProvider && s_HostedAssetBundleHostProvider->HasExpiredData()) {
        s_HostedAssetBundleHostProvider->Cancel();
        s_HostedAssetBundleHostProvider = nullptr;
    }
    if (s_HostedAssetBundleHostProvider) return s_HostedAssetBundleHostProvider;
    const std::string url =
        HostedAssetBundleHostProvider::GetRequestUrl(HostedAssetBundlePrefs_Generated::Instance()->HostProviderUrl());
    s_HostedAssetBundleHostProvider = HostedAssetBundleHostProvider::Create(routineHost, url);
    return s_HostedAssetBundleHostProvider;
}

std::shared_ptr<HostedAssetBundleAdaptor> HostedAssetBundleAdaptor::Create(const AssetBundleMetadata& metadata,
                                                                           bool downloadOnly) {
    auto adaptor = std::make_shared<HostedAssetBundleAdaptor>();
    adaptor->m_DownloadOnly = downloadOnly;
    adaptor->StartOnLoader(metadata.Name(), Run(adaptor, metadata));
    return adaptor;
}

void HostedAssetBundleAdaptor::DropWork() {
    if (m_WebRequest) m_WebRequest->Abort();
    // The null pointer is what tells the loop in Run that the download was dropped.
    m_WebRequest = nullptr;
}

// Both arguments are taken by value because the coroutine frame outlives the call that made it:
// the adaptor stays alive, and name below refers to the frame's own copy of the metadata.
Engine::Routine HostedAssetBundleAdaptor::Run(std::shared_ptr<HostedAssetBundleAdaptor> self,
                                              AssetBundleMetadata metadata) {
    StopGuard guard(self);
    // Stays true when a check below fails, since the real lookup comes after the checks.
    self->m_IsCached = true;
    const std::string& name = metadata.Name();
    if (name.empty()) {
        self->Fail("[HAB] Missing asset bundle name");
        co_return;
    }
    if (metadata.Hash().IsZero()) {
        self->Fail("[HAB] Missing asset bundle hash");
        co_return;
    }
    if (!Engine::BundleNames::IsSafeName(name) || name.find_first_of("?#% ") != std::string::npos ||
        !IsSafeHostPath(metadata.Path())) {
        self->Fail(Engine::Format("[HAB] Bad asset bundle name or path: {0}", name));
        co_return;
    }
    self->m_IsCached = AssetBundleCache::IsAssetBundleCached(metadata);

    std::shared_ptr<HostedAssetBundleHostProvider> provider;
    std::string defaultHost;
    try {
        defaultHost = HostedAssetBundlePrefs_Generated::Instance()->DefaultHost();
        provider = GetHostProvider(*AssetBundleLoader::Instance());
    } catch (const std::exception& exception) {
        self->Fail(Engine::Format("[HAB] {0}", exception.what()));
        co_return;
    }
    co_await provider;
    // A failed lookup does not end the run: the empty answer makes ChooseHost return the default
    // host, and only an empty default stops it.
    const std::string answered =
        provider->State() == HostProviderState::Complete ? provider->HostName() : std::string();
    const std::string host = ChooseHost(answered, defaultHost);
    if (host.empty()) {
        self->Fail("[HAB] No bundle host: the lookup named none and no default host is set.");
        co_return;
    }
    const std::string url = CombineUrl({host, metadata.Path(), name});
    Engine::Log::InfoFormat("[HostedAssetBundleAdaptor] Download asset bundle : url = {0}", url);

    self->m_WebRequest =
        Engine::BundleDownload::Start(url, name, metadata.Hash(), metadata.Crc(), self->m_DownloadOnly);
    // The pointer is tested on each pass because DropWork may clear it while this waits for the
    // next frame.
    while (self->m_WebRequest && !self->m_WebRequest->IsDone()) {
        self->m_Progress = self->m_WebRequest->Progress();
        co_await Engine::NextFrame();
    }
    std::shared_ptr<Engine::BundleDownload> download = std::move(self->m_WebRequest);
    self->m_WebRequest = nullptr;
    // The download was dropped, so neither Fail nor Succeed is called here.
    if (!download) co_return;
    if (!download->Error().empty()) {
        self->Fail(Engine::Format("[HAB] {0}", download->Error()));
        co_return;
    }
    Engine::Asset<Engine::AssetBundle> bundle;
    // A download-only run succeeds with a null bundle.
    if (self->m_DownloadOnly) {
        Engine::Log::InfoFormat("[HostedAssetBundleAdaptor] Bundle loading skipped : {0}", name);
    } else {
        bundle = download->GetAssetBundle();
        if (!bundle) {
            Engine::Log::Info("[HostedAssetBundleAdaptor] Asset Bundle cannot be loaded.");
            self->Fail("[HAB] Asset Bundle cannot be loaded");
            co_return;
        }
    }
    // Comes after the checks above, so a failed download leaves the older versions alone; if
    // clearing fails, the load still succeeds with a warning.
    if (!Engine::BundleCache::ClearOtherCachedVersions(name, metadata.Hash()))
        Engine::Log::WarningFormat(
            "[HostedAssetBundleAdaptor] Failed to clear cash for asset bundle name = {0}, hash = {1}", name,
            metadata.Hash().ToString());
    self->Succeed(std::move(bundle));
}

} // namespace PelkCore::AssetBundles
