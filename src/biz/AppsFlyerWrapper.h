#pragma once

#include "src/biz/AppsFlyerData.h"

#include "engine/core/Event.h"
#include "engine/core/EventSink.h"
#include "engine/routine/Routine.h"

#include <memory>
#include <optional>
#include <string>

namespace PelkBiz {

class AppsFlyerListener;
class ConversionData;
class IAppsFlyerPlatform;

// Asks the attribution SDK once per request where the install came from, keeps the answer in the stored
// settings and anonymizes the user as soon as the answer (or an error) arrives, at the latest 60 s of game time
// after the request. Nothing turns anonymizing off again.
class AppsFlyerWrapper {
public:
    using OnAppsFlyerDataReceivedSuccess = Engine::Event<bool, const ConversionData&>;
    using OnAppsFlyerDataReceivedFailed = Engine::Event<const std::string&>;

    static constexpr const char* AppsFlyerTrackerCallbacksObjectName = "AppsFlyerTrackerCallbacks";
    static constexpr const char* HasReceivedConversionDataKey = "Orbalo.AppsFlyer.HasReceivedConversionData";
    static constexpr const char* ConversionJsonPrefKey = "Orbalo.AppsFlyer.ConversionDataJson";
    static constexpr const char* EmptyJson = "{}";
    static constexpr float CoppaDelayDurationSeconds = 60.0f;
    static constexpr const char* RawDataEventName = "AppsFlyer Raw Data";
    static constexpr const char* RawDataJsonProperty = "AppsFlyer-Json";

    // Raised when a request ends with data (isFirstDataResponse: no data had been received on this install
    // before), or with empty data after the timeout.
    static OnAppsFlyerDataReceivedSuccess::Sink OnConversionDataReceived();
    // Raised with the SDK's error text.
    static OnAppsFlyerDataReceivedFailed::Sink OnConversionDataError();

    static void SetAPIKeys(const AppsFlyerData& keys);
    static const std::optional<AppsFlyerData>& Keys();

    // Starts one request: nothing while one runs or before the keys are set. The first request of the process
    // sets the SDK up with a listener object of its own.
    static void LoadConversionData();
    static bool RequestInProgress();
    // The SDK was set up in this process.
    static bool IsSDKInitialized();
    // Null before the first request.
    static AppsFlyerListener* SDKListener();
    // Null before the first request.
    static IAppsFlyerPlatform* Platform();

    // Whether the stored received flag exists.
    static bool HasCachedConversionData() { return HasReceivedDataPreviously(); }
    static bool HasReceivedDataPreviously();
    // None when no data was received before; otherwise the stored answer (or empty data).
    static std::optional<ConversionData> LoadCachedConversionData();
    // The stored conversion JSON, "{}" when there is none.
    static std::string LoadPreviousConversionData();

private:
    static Engine::Routine CoppaComplianceDelay();
    static void HandleConversionDataSuccess(const std::string& conversionJson);
    static void HandleConversionDataFailed(const std::string& errorMessage);
    static void RemoveHandlers();
    static void EnableCoppaCompliance();
};

} // namespace PelkBiz
