#pragma once

#include "src/core/assetbundles/HostProviderState.h"

#include "engine/core/WallClock.h"
#include "engine/routine/Routine.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class Behaviour;
}

namespace PelkCore::AssetBundles {

// One lookup of the current bundle host on the host-lookup service: GET <service>/config/hab?... answered with
// {"hab": {"host": "..."}}. It runs until answered or 30 s have passed (then it is cancelled, and a late answer
// is ignored); its result, an answer or a failure, is good for 15 s.
class HostedAssetBundleHostProvider : public std::enable_shared_from_this<HostedAssetBundleHostProvider> {
public:
    using AppInfoCollector = std::function<void(std::map<std::string, std::string>& info)>;

    static constexpr const char* AppInfoAppVersionKey = "AppVersion";
    static constexpr const char* AppInfoLocaleKey = "Locale";
    static constexpr const char* AppInfoPlatformKey = "Platform";
    static constexpr const char* AppInfoBundleIdKey = "BundleId";
    static constexpr const char* AppProductLineKey = "ProductLine";
    static constexpr int RunningSeconds = 30;
    static constexpr int ResultSeconds = 15;
    // A real answer is a few hundred bytes two levels deep: a longer body ends the request (a failed lookup), a
    // deeper one is not an answer.
    static constexpr uint64_t MaxAnswerBytes = 16 * 1024;
    static constexpr int MaxAnswerDepth = 16;
    // How much of an answer's body the log lines show.
    static constexpr size_t LoggedBodyBytes = 256;

    // Fills the query's app information; none by default (the values are empty). Reset with each engine.
    static void SetCollectAppInfo(AppInfoCollector collector);

    // Starts the lookup's routines on the host (their first steps run now).
    static std::shared_ptr<HostedAssetBundleHostProvider> Create(Engine::Behaviour& routineHost, std::string url);

    // "" for an empty address; else the address without trailing "/" followed by
    // "/config/hab?appVersion={0}&locale={1}&platform={2}&bundleId={3}" ("&productLine={4}" when there is one),
    // the values percent-encoded.
    static std::string GetRequestUrl(const std::string& serverUrl);
    // Running: now + 30 s; Complete or Error: now + 15 s; otherwise the zero time.
    static Engine::WallClock::TimePoint GetExpiresAt(HostProviderState state);
    // The answer's host ("" when the answer names none); nullopt when the body is not such an answer.
    static std::optional<std::string> ParseAnswer(const std::string& body);
    // The first LoggedBodyBytes of the body, marked when cut, with the user information of addresses redacted.
    static std::string LoggedBody(const std::string& body);

    // Only while Running: the state becomes Error (the lookup then counts as expired).
    void Cancel();

    HostProviderState State() const { return m_State; }
    Engine::WallClock::TimePoint ExpiresAt() const { return m_ExpiresAt; }
    const std::string& HostName() const { return m_HostName; }
    const std::string& Url() const { return m_Url; }
    // Finished, and its expiry has passed.
    bool HasExpiredData() const;
    bool KeepWaiting() const { return m_State == HostProviderState::Running; }
    bool IsDone() const { return !KeepWaiting(); }

    static void ResetStatics();

    explicit HostedAssetBundleHostProvider(std::string url);

private:
    static Engine::Routine Request(std::shared_ptr<HostedAssetBundleHostProvider> self);
    static Engine::Routine CancelAt(std::shared_ptr<HostedAssetBundleHostProvider> self,
                                    Engine::WallClock::TimePoint deadline);
    void Finish(HostProviderState state);

    std::string m_Url;
    HostProviderState m_State = HostProviderState::Unknown;
    Engine::WallClock::TimePoint m_ExpiresAt{};
    std::string m_HostName;

    static AppInfoCollector s_CollectAppInfo;
};

} // namespace PelkCore::AssetBundles
