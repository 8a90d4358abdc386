#pragma once

#include "src/biz/ServiceConfigData.h"
#include "src/biz/ServiceMode.h"
#include "src/biz/ServicePromoData.h"
#include "src/biz/ServiceState.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/EventSink.h"
#include "engine/routine/Routine.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class WebRequest;
}

namespace PelkBiz {

// Asks the maker's cross-promotion service which promotion the title screen's tile shows: the configuration
// request (the apps the service knows), then, with those apps matched against the device, the promotion
// request (the tile's image and page and its campaign). Failures end as state: Error, an error text,
// Timestamp 0 and OnError.
class Service : public Engine::Behaviour {
public:
    using ServiceCallback = Engine::Event<Service*>;
    // The app data supplier is handed a completion, which it calls (at any later time) with the app's data.
    using AppDataCompletion = std::function<void(nlohmann::json)>;
    using FetchAppData = std::function<void(AppDataCompletion)>;

    static constexpr const char* CompanyNamePelkPelk = "Pelk Pelk";
    static constexpr const char* CompanyNameZendraLom = "Zendra Lom";
    static constexpr const char* ConfigPath = "/api/appList";
    static constexpr const char* PromoPath = "/api/titleTile";
    static constexpr const char* StreamingAssetsPathToken = "%streamingAssetsPath%";
    static constexpr const char* DisabledError = "Url is null -> Disabling the service.";
    // The service's answers are small JSON objects; a longer one is a download error.
    static constexpr uint64_t MaxAnswerBytes = 256 * 1024;

    // The company an app of the framework belongs to; "Pelk Pelk" is sent while it is empty.
    static inline std::string CompanyName;

    static const FetchAppData& FetchAppDataDelegate();
    // A second supplier while one is set is refused (logged); an empty one clears it.
    static void SetFetchAppDataDelegate(FetchAppData supplier);

    ServiceCallback::Sink OnComplete() { return m_OnComplete; }
    ServiceCallback::Sink OnError() { return m_OnError; }

    // What the app-data supplier delivered for this load; null when none.
    const nlohmann::json& AppData() const { return m_AppData; }
    const std::optional<ServiceConfigData>& ConfigData() const { return m_ConfigData; }
    const std::optional<ServicePromoData>& PromoData() const { return m_PromoData; }
    const std::string& Error() const { return m_Error; }
    ServiceState State() const { return m_State; }
    // Real seconds since start-up at which the last load succeeded; 0 while loading and after a failure.
    float Timestamp() const { return m_Timestamp; }

    // The mode of the active variant's ServiceOptions; Disabled without the overlay or the options.
    ServiceMode Mode() const;
    // The configuration and promotion addresses of the mode; "" when there is none.
    std::string ConfigUrl() const;
    std::string PromoUrl() const;
    bool IsLoaded() const { return m_State == ServiceState::Complete || m_State == ServiceState::Error; }
    // The packaged data folder of the app.
    static std::string StreamingAssetsPath();
    // Whether a promotion's image or page address may be used: https with a host, http to the loopback host
    // ("127.0.0.1" or "localhost"), or a file below StreamingAssetsPath without "..".
    static bool IsAllowedAddress(const std::string& url);
    // The promotion answer read, its folder token replaced and both addresses checked; throws when it is not an
    // object with both addresses, or an address is not allowed.
    static ServicePromoData ParsePromoAnswer(const std::string& text);

    // Starts a load when the state is Unknown; a finished service must be cleared first.
    void Load();
    // Stops the load (its request included) and forgets everything it got.
    void Clear();

    // A GET for an address holding "file:", else a form POST of the fields; the load does not use it.
    static std::shared_ptr<Engine::WebRequest> CreateWebRequest(const std::string& url,
                                                                const std::map<std::string, std::string>& form);

private:
    Engine::Routine LoadRoutine();
    Engine::Routine ConfigStep();
    Engine::Routine PromoStep();
    void Fail(std::string error);

    ServiceCallback m_OnComplete;
    ServiceCallback m_OnError;
    nlohmann::json m_AppData;
    std::optional<ServiceConfigData> m_ConfigData;
    std::optional<ServicePromoData> m_PromoData;
    std::string m_Error;
    ServiceState m_State = ServiceState::Unknown;
    float m_Timestamp = 0;
    // Counts Clear calls: a load that outlived one (a stopped step resumes it) goes no further.
    unsigned m_Generation = 0;
};

} // namespace PelkBiz
