#include "src/core/assetbundles/HostedAssetBundleHostProvider.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/net/WebRequest.h"
#include "engine/routine/NextFrame.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace PelkCore::AssetBundles {

HostedAssetBundleHostProvider::AppInfoCollector HostedAssetBundleHostProvider::s_CollectAppInfo;

ENGINE_STATIC_RESET(HostedAssetBundleHostProvider::ResetStatics);

namespace {

// Whether the body's arrays and objects nest deeper than `limit` (brackets inside strings do not count). Checked
// before parsing, so a hostile answer of nothing but brackets costs one pass and no tree.
bool NestsDeeperThan(const std::string& body, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

} // namespace

std::optional<std::string> HostedAssetBundleHostProvider::ParseAnswer(const std::string& body) {
    if (NestsDeeperThan(body, HostedAssetBundleHostProvider::MaxAnswerDepth)) return std::nullopt;
    const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
    if (!answer.is_object()) return std::nullopt;
    if (auto status = answer.find("status"); status != answer.end() && !status->is_number_integer())
        return std::nullopt;
    auto hab = answer.find("hab");
    if (hab == answer.end() || hab->is_null()) return std::string();
    if (!hab->is_object()) return std::nullopt;
    auto host = hab->find("host");
    if (host == hab->end() || host->is_null()) return std::string();
    if (!host->is_string()) return std::nullopt;
    return host->get<std::string>();
}

void HostedAssetBundleHostProvider::ResetStatics() {
    s_CollectAppInfo = nullptr;
}

void HostedAssetBundleHostProvider::SetCollectAppInfo(AppInfoCollector collector) {
    s_CollectAppInfo = std::move(collector);
}

HostedAssetBundleHostProvider::HostedAssetBundleHostProvider(std::string url) : m_Url(std::move(url)) {}

std::shared_ptr<HostedAssetBundleHostProvider> HostedAssetBundleHostProvider::Create(Engine::Behaviour& routineHost,
                                                                                     std::string url) {
    auto provider = std::make_shared<HostedAssetBundleHostProvider>(std::move(url));
    provider->m_State = HostProviderState::Running;
    provider->m_ExpiresAt = GetExpiresAt(HostProviderState::Running);
    routineHost.StartRoutine(CancelAt(provider, provider->m_ExpiresAt));
    routineHost.StartRoutine(Request(provider));
    return provider;
}

std::string HostedAssetBundleHostProvider::GetRequestUrl(const std::string& serverUrl) {
    if (serverUrl.empty()) return {};
    std::map<std::string, std::string> info;
    if (s_CollectAppInfo) s_CollectAppInfo(info);
    auto value = [&info](const char* key) {
        auto it = info.find(key);
        return Engine::WebRequest::EscapeURL(it == info.end() ? std::string() : it->second);
    };
    const std::string productLine = value(AppProductLineKey);
    const std::string path =
        productLine.empty()
            ? Engine::Format("/config/hab?appVersion={0}&locale={1}&platform={2}&bundleId={3}",
                             value(AppInfoAppVersionKey), value(AppInfoLocaleKey), value(AppInfoPlatformKey),
                             value(AppInfoBundleIdKey))
            : Engine::Format("/config/hab?appVersion={0}&locale={1}&platform={2}&bundleId={3}&productLine={4}",
                             value(AppInfoAppVersionKey), value(AppInfoLocaleKey), value(AppInfoPlatformKey),
                             value(AppInfoBundleIdKey), productLine);
    std::string base = serverUrl;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + path;
}

Engine::WallClock::TimePoint HostedAssetBundleHostProvider::GetExpiresAt(HostProviderState state) {
    switch (state) {
        case HostProviderState::Running:
            return Engine::WallClock::Now() + std::chrono::seconds(RunningSeconds);
        case HostProviderState::Complete:
        case HostProviderState::Error:
            return Engine::WallClock::Now() + std::chrono::seconds(ResultSeconds);
        case HostProviderState::Unknown:
            break;
    }
    return {};
}

std::string HostedAssetBundleHostProvider::LoggedBody(const std::string& body) {
    // User information in an address ("https://name:password@host") never reaches the log: taken out before the
    // body is cut, so that a cut inside an address cannot leave its first characters in.
    std::string text = body;
    for (size_t at = text.find("://"); at != std::string::npos; at = text.find("://", at + 3)) {
        const size_t start = at + 3;
        const size_t end = text.find_first_of("/?#\"' @", start);
        if (end != std::string::npos && text[end] == '@' && end > start) {
            text.replace(start, end - start, "[redacted]");
        }
    }
    if (text.size() > LoggedBodyBytes)
        text = text.substr(0, LoggedBodyBytes) + Engine::Format("... ({0} bytes)", body.size());
    return text;
}

void HostedAssetBundleHostProvider::Cancel() {
    if (m_State != HostProviderState::Running) return;
    Engine::Log::Warning("[HostedAssetBundleHostProvider] Cancelled state set");
    m_State = HostProviderState::Error;
}

bool HostedAssetBundleHostProvider::HasExpiredData() const {
    return (m_State == HostProviderState::Complete || m_State == HostProviderState::Error) &&
           m_ExpiresAt > Engine::WallClock::TimePoint{} && m_ExpiresAt < Engine::WallClock::Now();
}

void HostedAssetBundleHostProvider::Finish(HostProviderState state) {
    m_ExpiresAt = GetExpiresAt(state);
    m_State = state;
}

Engine::Routine HostedAssetBundleHostProvider::CancelAt(std::shared_ptr<HostedAssetBundleHostProvider> self,
                                                        Engine::WallClock::TimePoint deadline) {
    while (self->m_State == HostProviderState::Running) {
        if (Engine::WallClock::Now() > deadline) {
            Engine::Log::Warning("[HostedAssetBundleHostProvider] Cancelling due to timeout...");
            self->Cancel();
            break;
        }
        co_await Engine::NextFrame();
    }
}

Engine::Routine HostedAssetBundleHostProvider::Request(std::shared_ptr<HostedAssetBundleHostProvider> self) {
    // A lookup whose routine is freed unfinished (its host destroyed) fails rather than running for ever.
    struct StopGuard {
        std::shared_ptr<HostedAssetBundleHostProvider> provider;
        ~StopGuard() {
            if (provider->m_State == HostProviderState::Running) provider->Finish(HostProviderState::Error);
        }
    } guard{self};
    if (self->m_Url.empty()) {
        self->Finish(HostProviderState::Error);
        Engine::Log::Warning("[HostedAssetBundleHostProvider] Url is empty.");
        co_return;
    }
    std::shared_ptr<Engine::WebRequest> request = Engine::WebRequest::Get(self->m_Url);
    request->SetMaxResponseBytes(MaxAnswerBytes);
    Engine::Log::InfoFormat("[HostedAssetBundleHostProvider] Sending request: url = {0}", self->m_Url);
    co_await request->Send();
    if (self->m_State != HostProviderState::Running) {
        Engine::Log::Warning("[HostedAssetBundleHostProvider] Operation was cancelled. Ignoring web request return.");
        co_return;
    }
    if (!request->IsNetworkError() && request->ResponseCode() == 200) {
        const std::string& body = request->Text();
        if (std::optional<std::string> host = ParseAnswer(body)) {
            self->m_HostName = *host;
            Engine::Log::InfoFormat("[HostedAssetBundleHostProvider] Request complete: hostname = {0} (rawdata = {1})",
                                    LoggedBody(self->m_HostName), LoggedBody(body));
            self->Finish(HostProviderState::Complete);
        } else {
            self->Finish(HostProviderState::Error);
            Engine::Log::WarningFormat("[HostedAssetBundleHostProvider] Request response parsing failed: data = {0}",
                                       LoggedBody(body));
        }
    } else {
        self->Finish(HostProviderState::Error);
        Engine::Log::WarningFormat("[HostedAssetBundleHostProvider] Request failed: status = {0}, error='{1}'",
                                   request->ResponseCode(), request->Error());
    }
}

} // namespace PelkCore::AssetBundles
